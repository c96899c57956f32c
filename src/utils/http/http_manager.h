#pragma once
// The one HTTP client of the terminal. POSTs carry JSON bodies with the common request
// fields, GETs query parameters, uploads one file as a multipart form. Every call ends in
// exactly one callback on the event loop, never inline: with the server's reply, or with
// the local failure envelope {"code": "999999", "msg": <why>, "data": null}, where <why> is
// the terminal's own translated text (what Qt said goes to the log only).
//
// A request that moves money or changes an account is posted with Send::AtMostOnce: Qt's
// HTTP stack sends a POST once more when the connection closes before the answer, and such
// a request must reach the server at most once. Its body goes out from a device that cannot
// be rewound, so Qt cannot send it again; when it may have reached the server but no
// readable answer came (dropped connection, time-out, unreadable or cut reply) the callback
// gets the unknown-outcome envelope {"code": "999998", "msg": unknownOutcomeText()}; so does
// a 502, 503 or 504, which says nothing of what the server behind the gateway did.
//
// A reply is read up to maxReplyBytes, counted as its bytes arrive, whatever its shape: with a
// length, chunked, ended by closing, or compressed; past it the request fails. The terminal asks
// for gzip and deflate itself and inflates the body as it comes, counting the inflated bytes (and
// the compressed ones), so a body that inflates past the cap reads tooLargeText() and one that
// cannot be inflated reads badFormatText(), as any other unreadable reply.
// Besides the connect and the silence time-outs, a request that has not finished within its receive
// time-out in total ends with the time-out failure, so a server trickling bytes cannot hold a
// screen.

#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrlQuery>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/ordered_json.h"
#include "utils/http/http_exchange.h"
#include "utils/http/http_log_interceptor.h"
#include "utils/http/reply_inflater.h"

class QNetworkReply;
class QHttpMultiPart;
class QTimer;

class HttpManager : public QObject
{
    Q_OBJECT
public:
    // The reply as a map: the server's JSON object, or the local failure envelope (also for a
    // reply that is not a JSON object).
    using Handler = std::function<void(const QJsonObject &reply)>;
    // The reply body as text (a JSON string value), or the local failure envelope (an object).
    using TextHandler = std::function<void(const QJsonValue &reply)>;

    static constexpr int defaultConnectTimeoutMs = 15000;
    static constexpr int defaultReceiveTimeoutMs = 60000;
    // Large enough for the whole instrument list (20,000 entries) with room to spare.
    static constexpr qint64 maxReplyBytes = 32 * 1024 * 1024;
    // How far past maxReplyBytes a reply's transfer may run before the terminal cuts it, and
    // how much more than maxReplyBytes it may hold in memory meanwhile.
    static constexpr qint64 maxReplyOverrun = 16 * 1024 * 1024;
    static inline const QString clientKind = QStringLiteral("PC_Vexlo_Windows");
    static inline const QString buildVersion = QStringLiteral("20209");

    // Creates the manager on first use; sets the base address to `baseUrl` when given,
    // otherwise to the trading base.
    static HttpManager *getInstance(const QString &baseUrl = QString());

    // How often a POST may reach the server: Qt may resend an ordinary one once on a dropped
    // connection; an AtMostOnce one never goes out twice.
    enum class Send { Replayable, AtMostOnce };

    // POST of `params` (an object, or null for none) plus the common fields, to the trading base.
    void post(const QString &path, bool showLoading, const kit::OrderedJson &params, Handler done,
              Send mode = Send::Replayable);
    // GET on the base address set now, with `params` as the query. No common fields.
    void get(const QString &path, bool showLoading, const QUrlQuery &params, Handler done);
    // As get(), with the body handed back as text (the services configuration).
    void getText(const QString &path, bool showLoading, const QUrlQuery &params, TextHandler done);
    // Multipart POST of "file", "uid", "token" to the trading base; always shows the loading
    // indicator. Without `fileName` the file is sent as <milliseconds since the epoch>.jpg.
    void uploadImage(const QString &path, const QString &filePath, Handler done,
                     const QString &fileName = QString());
    // As uploadImage(), with the file's content already read (and checked) by the caller:
    // exactly these bytes go out, under `fileName` made safe (or the time-stamped name).
    void uploadBytes(const QString &path, const QByteArray &content, Handler done,
                     const QString &fileName = QString());
    // Reads a chosen file once, refusing anything that cannot be read or is larger than
    // `maxBytes`. The caller checks the content and then sends exactly what it checked.
    static std::optional<QByteArray> readCapped(const QString &filePath, qint64 maxBytes);

    QString baseUrl() const { return m_baseUrl; }
    void setBaseUrl(const QString &baseUrl) { m_baseUrl = baseUrl; }
    void setTimeouts(int connectMs, int receiveMs);
    HttpLogInterceptor &interceptor() { return m_interceptor; }

    // Calls started whose callback has not run yet.
    int inFlight() const { return int(m_calls.size()); }
    // Ends every call in flight without calling back (the end of a session or of a test):
    // the loading indicator is dismissed, the log notes the cancellation.
    void abortAll();
    // Closes the idle connections Qt keeps, so the next request opens a fresh one.
    void dropConnections();

    // The transport texts the user sees, in the terminal's language.
    static QString connectTimeoutText();
    static QString receiveTimeoutText();
    static QString tooLargeText();
    static QString statusText(int status);
    static QString incompleteText();
    static QString unreachableText();
    static QString networkErrorText();
    static QString badFormatText();
    static QString unknownOutcomeText();
    // What a refusal without a message of its own says (the terminal's request-failed text).
    static QString requestFailedText();

    // The common fields added to the caller's map (existing keys keep their place).
    static kit::OrderedJson withCommonFields(const kit::OrderedJson &params);
    // The name a file is sent under: path, quotes, line breaks and control characters removed.
    static QString safeFileName(const QString &name);

private:
    explicit HttpManager(QObject *parent = nullptr);

    struct Call
    {
        HttpRequestInfo info;
        bool showLoading = false;
        bool plainText = false;
        std::function<void(const QJsonValue &)> deliver;
        QPointer<QNetworkReply> reply;
        std::optional<HttpFailure::Kind> abortedAs; // why the client itself ended the reply
        bool cancelled = false; // by abortAll(): no callback
        bool atMostOnce = false; // Send::AtMostOnce
        QByteArray body; // the reply's bytes read so far, never more than maxReplyBytes
        qint64 received = 0; // the body's bytes as they came (compressed or not)
        std::shared_ptr<ReplyInflater> inflater; // a compressed body's, once its headers came
        bool undecodable = false; // an encoding the terminal did not ask for
        QTimer *connectTimer = nullptr; // the reply's child, started once it starts connecting
    };
    using CallPtr = std::shared_ptr<Call>;

    QNetworkRequest compose(const HttpRequestInfo &info) const;
    void send(Call call, const std::function<QNetworkReply *(const QNetworkRequest &)> &start);
    // The call in flight on `reply`, if it has not completed yet.
    CallPtr callOf(const QNetworkReply *reply) const;
    // Aborts `reply`, noting why, unless it has ended already.
    void endAs(QNetworkReply *reply, HttpFailure::Kind kind);
    void watch(QNetworkReply *reply);
    // The reply's signals (the reply is the sender).
    void replyConnecting();
    void replyMetaData();
    void replyReadyRead();
    void replyRedirected();
    void replyFinished();
    void finish(const CallPtr &call, QNetworkReply *reply);
    // Reads what `reply` has into the call's body, inflating a compressed one: false once the body
    // is past the cap or cannot be read (the kind is in `why`).
    static bool readBody(Call &call, QNetworkReply *reply, HttpFailure::Kind &why);
    HttpFailure failureOf(const Call &call, QNetworkReply *reply, int status) const;
    // A request that failed without a readable answer may still have been carried out.
    static bool mayHaveArrived(const Call &call, QNetworkReply *reply, const HttpFailure &failure);
    void complete(const CallPtr &call, const QJsonValue &result);
    void failLocally(Call call, const QString &message, const QString &detail);
    // An upload's call, with the loading indicator shown and the trading base set.
    Call uploadCall(const QString &path, Handler done);

    std::vector<CallPtr> m_calls;
    QNetworkAccessManager m_network;
    HttpLogInterceptor m_interceptor;
    QString m_baseUrl;
    int m_connectTimeoutMs = defaultConnectTimeoutMs;
    int m_receiveTimeoutMs = defaultReceiveTimeoutMs;
};
