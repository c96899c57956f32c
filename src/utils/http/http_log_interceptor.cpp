/*
 * Formats each HTTP exchange as a text block and hands it to a replaceable printer, then lets the
 * call continue through the callback it was given. The static block builders return text and print
 * nothing; the hooks print it. HttpManager starts the network request inside onRequest's callback
 * and delivers a reply inside onResponse's, so both wait for the log. A reply is also checked for
 * an expired session before its callback runs, so the logout comes before the caller sees the
 * answer.
 */
#include "utils/http/http_log_interceptor.h"

#include <QJsonDocument>
#include <cstdio>

#include "kit/overlay.h"
#include "kit/router.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/http/base_response.h"
#include "utils/http/http_log_format.h"
#include "utils/http/loading.h"
#include "utils/http/session_closer.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

void printToConsole(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // The length is passed explicitly, so text holding a NUL character is still written whole.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// One value per name is enough here, as HttpManager sets each request header once; headerLists()
// serves replies, where a name may repeat.
kit::OrderedJson headerMap(const HttpHeaders &headers)
{
    kit::OrderedJson map = kit::OrderedJson::object();
    for (const auto &[name, value] : headers)
        map.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    return map;
}

// Each header name with the list of its values, in the order the reply gave them.
kit::OrderedJson headerLists(const HttpHeaders &headers)
{
    kit::OrderedJson map = kit::OrderedJson::object();
    for (const auto &[name, value] : headers) {
        const QString key = QString::fromLatin1(name);
        // The list is fetched, extended and put back under its key: two pairs of one name with
        // values a and b end as a single entry holding [a, b].
        kit::OrderedJson list = map.contains(key) ? map.value(key) : kit::OrderedJson::array();
        list.append(QString::fromLatin1(value));
        map.insert(key, list);
    }
    return map;
}

// Matches any part of the path, case-sensitively, so a longer path containing a listed entry goes
// unlogged too. Host and query play no part.
bool bodyIsLogged(const QUrl &url)
{
    const QString path = url.path();
    for (const QString &unlogged : HttpLogInterceptor::unloggedBodyPaths()) {
        if (path.contains(unlogged))
            return false;
    }
    return true;
}

const QString kRule = QStringLiteral("====================");

} // namespace

const QStringList &HttpLogInterceptor::unloggedBodyPaths()
{
    static const QStringList paths
        = { QStringLiteral("FinanceAppAPI/stock/index"), QStringLiteral("HqQueryApi/GetTick"),
            QStringLiteral("Customer/openaccount/v1/loadSelectList") };
    return paths;
}

// Compared as text, so leading zeros count: "2" does not match "000002".
const QSet<QString> &HttpLogInterceptor::sessionExpiryCodes()
{
    static const QSet<QString> codes
        = { QStringLiteral("000002"), QStringLiteral("000003"), QStringLiteral("100") };
    return codes;
}

HttpLogInterceptor::HttpLogInterceptor()
    : m_print(printToConsole)
{ }

void HttpLogInterceptor::setPrinter(Printer printer)
{
    // An empty printer falls back to the console, because calling an empty std::function throws.
    m_print = printer ? std::move(printer) : Printer(printToConsole);
}

QString HttpLogInterceptor::requestBlock(const HttpRequestInfo &request)
{
    QString out = QLatin1Char('\n') + kRule + QStringLiteral(" REQUEST ") + kRule
        + QStringLiteral("\n- URL:\n") + request.address() + QStringLiteral("\n- METHOD: ")
        + request.method + QLatin1Char('\n');
    out += QStringLiteral("- HEADER:\n") + HttpLogFormat::structuredMap(headerMap(request.headers))
        + QLatin1Char('\n');
    // A GET ends here, after its headers.
    if (request.body == HttpRequestInfo::Body::None)
        return out;
    out += QStringLiteral("- BODY:\n");
    // For an upload, the JSON holds the uid and token form fields, and each file part is a line
    // giving name, type and size instead of the content.
    out += HttpLogFormat::structured(HttpLogFormat::masked(request.json, true));
    for (const QString &part : request.fileParts)
        out += QLatin1Char('\n') + part;
    out += QLatin1Char('\n');
    return out;
}

QString HttpLogInterceptor::responseBlock(const HttpResponseInfo &response)
{
    QString out = QLatin1Char('\n') + kRule + QStringLiteral(" RESPONSE ") + kRule
        + QStringLiteral("\n- URL:\n") + response.url.toString() + QLatin1Char('\n');
    out += QStringLiteral("- HEADER:\n{");
    const kit::OrderedJson lists = headerLists(response.headers);
    for (const QString &name : lists.keys()) {
        QStringList values;
        const kit::OrderedJson list = lists.value(name);
        for (qsizetype i = 0; i < list.size(); ++i)
            values.append(list.at(i).toString());
        // Values a and b under name X print as "X" : "[a, b]", with a comma after the last entry
        // too.
        out += QStringLiteral("\n  \"") + name + QStringLiteral("\" : \"[")
            + values.join(QStringLiteral(", ")) + QStringLiteral("]\",");
    }
    out += QStringLiteral("\n}\n");
    out += QStringLiteral("- STATUS: ") + QString::number(response.status) + QLatin1Char('\n');
    // The document decoded by HttpManager is passed along, which spares bodyText() from checking
    // the JSON again.
    if (!response.body.isEmpty() && bodyIsLogged(response.url))
        out += QStringLiteral("- BODY:\n ")
            + (response.plainText
                   ? HttpLogFormat::rawText(response.body)
                   : HttpLogFormat::bodyText(response.body, false, &response.document));
    return out;
}

QString HttpLogInterceptor::failureBlock(const HttpRequestInfo &request, const HttpFailure &failure)
{
    QString out = QLatin1Char('\n') + kRule + QStringLiteral(" RESPONSE ") + kRule
        + QStringLiteral("\n- URL:\n") + request.address() + QStringLiteral("\n- METHOD: ")
        + request.method + QLatin1Char('\n');
    // An error reply with an empty body takes this short form too, as there is nothing to show
    // under ERROR.
    if (!failure.hasResponse || failure.body.isEmpty()) {
        out += QStringLiteral("- ERRORTYPE: ") + HttpFailure::kindName(failure.kind)
            + QLatin1Char('\n');
        out += QStringLiteral("- MSG: ")
            + (failure.message.isEmpty() ? QStringLiteral("null") : failure.message)
            + QLatin1Char('\n');
        if (!failure.detail.isEmpty())
            out += QStringLiteral("- DETAIL: ") + failure.detail + QLatin1Char('\n');
        if (failure.outcomeUnknown)
            out += QStringLiteral("- OUTCOME: UNKNOWN\n");
        return out;
    }
    out += QStringLiteral("- HEADER:\n")
        + HttpLogFormat::structuredMap(headerLists(failure.headers)) + QLatin1Char('\n');
    out += QStringLiteral("- ERROR:\n");
    // A failure carries no decoded document, so bodyText() finds out for itself whether the body
    // is JSON.
    if (bodyIsLogged(request.url()))
        out += HttpLogFormat::bodyText(failure.body, false);
    out += QLatin1Char('\n');
    return out;
}

void HttpLogInterceptor::onRequest(const HttpRequestInfo &request, const Next &next)
{
    m_print(requestBlock(request));
    next();
}

void HttpLogInterceptor::onResponse(const HttpRequestInfo &, const HttpResponseInfo &response,
                                    const Next &next)
{
    printWrapped(responseBlock(response));
    applyForcedLogout(response);
    next();
}

void HttpLogInterceptor::onError(const HttpRequestInfo &request, const HttpFailure &failure,
                                 const Next &next)
{
    // The long form of failureBlock() leaves out the failure's kind, so it is printed ahead of it.
    if (failure.hasResponse && !failure.body.isEmpty())
        m_print(QStringLiteral("╔ ") + HttpFailure::kindName(failure.kind));
    m_print(failureBlock(request, failure));
    next();
}

void HttpLogInterceptor::printWrapped(const QString &text)
{
    // With the default width of 800, a line of 2000 characters is printed as pieces of 800, 800
    // and 400.
    for (const QString &piece : HttpLogFormat::wrap(text))
        m_print(piece);
}

bool HttpLogInterceptor::applyForcedLogout(const HttpResponseInfo &response)
{
    if (response.body.isEmpty() || response.url.path().contains(servicesConfigPath))
        return false;
    // Stops JSON arrays and plain-text replies, whose document HttpManager leaves unset.
    if (!response.document.isObject())
        return false;
    if (!sessionExpiryCodes().contains(BaseResponse::fromJson(response.document.object()).code))
        return false;
    // Only an e-mail login in force is ended; storing false makes a second expiry reply a
    // plain refusal.
    if (!SharedPrefs::getBool(QStringLiteral("emailLogin"), false))
        return false;

    Loading::dismiss();
    // Cleared before the sockets close and the event fires, so an expiry reply handled during
    // those steps already finds no login to end.
    SharedPrefs::set(QStringLiteral("emailLogin"), false);
    SessionCloser::closeTradeSocket();
    SessionCloser::disconnectQuoteSocket();
    eventbus().fire(EventLoginOutRefresh {});
    if (auto *overlay = kit::Overlay::instance()) {
        // Closes at most two layers, one per pass: a popup if there is one, otherwise the top
        // overlay. It stops early once neither call closes anything.
        for (int i = 0; i < 2; ++i) {
            if (!overlay->closePopup() && !overlay->closeTop())
                break;
        }
    }
    if (auto *router = kit::Router::instance())
        router->replace(QStringLiteral("/login"));
    return true;
}
