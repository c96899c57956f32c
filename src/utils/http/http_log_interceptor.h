#pragma once
// The one interceptor of the HTTP client: prints each request, reply and failure to the
// console with secrets masked, and ends the session when a reply says it has expired.

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "utils/http/http_exchange.h"

class HttpLogInterceptor
{
public:
    using Printer = std::function<void(const QString &text)>;
    using Next = std::function<void()>;

    // The services-configuration path; its reply is never read as an envelope.
    static inline const QString servicesConfigPath = QStringLiteral("yrcrfq/iniosv/h0MjT5c=/5");
    static const QStringList &unloggedBodyPaths();
    static const QSet<QString> &sessionExpiryCodes();

    HttpLogInterceptor();

    // Where the log goes: standard output unless replaced (tests capture it).
    void setPrinter(Printer printer);

    // Each hook logs, then lets the call go on exactly once.
    void onRequest(const HttpRequestInfo &request, const Next &next);
    void onResponse(const HttpRequestInfo &request, const HttpResponseInfo &response,
                    const Next &next);
    void onError(const HttpRequestInfo &request, const HttpFailure &failure, const Next &next);

    // The three blocks, as printed.
    static QString requestBlock(const HttpRequestInfo &request);
    static QString responseBlock(const HttpResponseInfo &response);
    static QString failureBlock(const HttpRequestInfo &request, const HttpFailure &failure);

    // Ends the session when `response` carries a session-expiry code while an e-mail login is
    // in force: closes both sockets, fires EventLoginOutRefresh, closes open overlays and
    // returns to "/login". True when it did.
    static bool applyForcedLogout(const HttpResponseInfo &response);

private:
    void printWrapped(const QString &text);

    Printer m_print;
};
