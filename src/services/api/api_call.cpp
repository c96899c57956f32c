/*
 * Collects the settings of one request in a chain of setters, then sends it and sorts the reply
 * into success or failure. The terminal methods (data, envelope, outcome and the like) wrap the
 * caller's callback in a reader and pass it to sendWith(), which copies the settings and picks the
 * HTTP call. The reply then passes the success test, the row limit and the reader, in that order;
 * failing at one of them leads to the one shared failure path. Setters must therefore come before
 * the terminal method.
 */
#include "services/api/api_call.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

#include "common/config/services_config.h"
#include "utils/file/file_helpers.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/shared_prefs.h"

ApiCall::ApiCall(Verb verb, Base base, const QString &path, bool showLoading)
    : m_verb(verb)
    , m_base(base)
    , m_path(path)
    , m_showLoading(showLoading)
{ }

ApiCall ApiCall::upload(const QString &path, const QString &filePath, const QString &fileName)
{
    ApiCall call(Upload, Trading, path, true);
    call.m_filePath = filePath;
    call.m_fileName = fileName;
    return call;
}

ApiCall ApiCall::uploadBytes(const QString &path, const QByteArray &content,
                             const QString &fileName)
{
    ApiCall call(Upload, Trading, path, true);
    call.m_content = content;
    call.m_fileName = fileName;
    return call;
}

ApiCall &ApiCall::body(const kit::OrderedJson &fields)
{
    m_body = fields;
    return *this;
}

ApiCall &ApiCall::query(const kit::OrderedJson &fields)
{
    // A second call replaces the earlier parameters instead of adding to them.
    m_query.clear();
    for (const QString &key : fields.keys()) {
        const kit::OrderedJson value = fields.value(key);
        QString text;
        switch (value.kind()) {
        case kit::OrderedJson::Kind::String:
            text = value.toString();
            break;
        case kit::OrderedJson::Kind::Null:
            text = QStringLiteral("null");
            break;
        // Other kinds keep their JSON spelling, so 5 becomes "5" and true becomes "true". Strings
        // have their own case because their JSON form would carry quotes.
        default:
            text = QString::fromUtf8(value.toJson());
            break;
        }
        m_query.addQueryItem(key, text);
    }
    return *this;
}

ApiCall &ApiCall::movesMoney()
{
    m_movesMoney = true;
    return *this;
}

ApiCall &ApiCall::maxRows(qint64 rows)
{
    // With maxRows(50) a reply of 50 rows passes and one of 51 is refused; 0, -1 or 250000 all
    // give 100000.
    m_maxRows = rows > 0 && rows < listRowCeiling ? qsizetype(rows) : listRowCeiling;
    return *this;
}

qsizetype ApiCall::longestList(const QJsonObject &reply)
{
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (data.isArray())
        return data.toArray().size();
    // Looks one level deep: data of {"a":[1,2],"b":[1,2,3]} gives 3, while null data or an object
    // without lists gives 0.
    qsizetype longest = 0;
    if (data.isObject()) {
        const QJsonObject fields = data.toObject();
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
            if (it.value().isArray())
                longest = std::max(longest, it.value().toArray().size());
        }
    }
    return longest;
}

ApiCall &ApiCall::logLines(const QString &onSuccess, const QString &onFailure)
{
    m_successLine = onSuccess;
    m_failureLine = onFailure;
    return *this;
}

ApiCall &ApiCall::printReply(const QString &prefix)
{
    m_print = true;
    m_printPrefix = prefix;
    return *this;
}

ApiCall &ApiCall::onFailure(EnvelopeCallback callback)
{
    m_onFailure = std::move(callback);
    return *this;
}

ApiCall &ApiCall::onFailureMessage(MessageCallback callback)
{
    m_onFailureMessage = std::move(callback);
    return *this;
}

void ApiCall::data(std::function<void(const QJsonValue &)> onSuccess)
{
    // The value is handed over undecoded, so this reader has nothing that could fail and returns
    // true. The log line is written before the callback runs.
    sendWith([onSuccess](const QJsonObject &reply, const std::function<void()> &delivering) {
        delivering();
        if (onSuccess)
            onSuccess(BaseResponse::fromJson(reply).data);
        return true;
    });
}

void ApiCall::envelope(EnvelopeCallback onSuccess)
{
    sendWith([onSuccess](const QJsonObject &reply, const std::function<void()> &delivering) {
        delivering();
        if (onSuccess)
            onSuccess(BaseResponse::fromJson(reply));
        return true;
    });
}

void ApiCall::message(MessageCallback onSuccess)
{
    sendWith([onSuccess](const QJsonObject &reply, const std::function<void()> &delivering) {
        delivering();
        if (onSuccess)
            onSuccess(BaseResponse::fromJson(reply).msg);
        return true;
    });
}

void ApiCall::raw(std::function<void(const QJsonObject &)> onSuccess)
{
    sendWith([onSuccess](const QJsonObject &reply, const std::function<void()> &delivering) {
        delivering();
        if (onSuccess)
            onSuccess(reply);
        return true;
    });
}

void ApiCall::outcome(OutcomeCallback onOutcome)
{
    // Set before envelope() sends, because sendWith() copies the flag at that moment. It selects
    // the at-most-once POST and the unknown-outcome envelope for a reply that cannot be used.
    m_movesMoney = true;
    m_onFailureMessage = nullptr;
    // Refusals and successes both go through ChangeOutcome::of(), so the caller handles one result
    // type in one callback.
    m_onFailure = [onOutcome](const BaseResponse &envelope) {
        if (onOutcome)
            onOutcome(ChangeOutcome::of(envelope));
    };
    envelope([onOutcome](const BaseResponse &envelope) {
        if (onOutcome)
            onOutcome(ChangeOutcome::of(envelope));
    });
}

int ApiCall::isDelay()
{
    return SharedPrefs::getBool(QStringLiteral("is_delay_market"), true) ? 0 : 1;
}

void ApiCall::unreadable(const QString &path, const codec::Error &error)
{
    qWarning().noquote() << "unreadable reply of" << path << "-" << error.text();
}

void ApiCall::sendWith(SuccessReader onSuccess)
{
    // The reply may arrive after this ApiCall, usually a temporary, is gone. The lambdas below
    // capture these copies by value; naming a member in them would capture `this` and leave it
    // dangling.
    const QString successLine = m_successLine;
    const QString failureLine = m_failureLine;
    const bool print = m_print;
    const QString printPrefix = m_printPrefix;
    const bool movesMoney = m_movesMoney;
    const qsizetype maxRows = m_maxRows;
    const QString path = m_path;
    EnvelopeCallback onFailure = m_onFailure;
    MessageCallback onFailureMessage = m_onFailureMessage;

    // Every failure ends here: the text is filled in, the log line written, then one callback
    // runs. The envelope callback wins when both are set.
    auto fail = [=](BaseResponse envelope) {
        // A refusal always says something: one without a text gets the request-failed text.
        if (envelope.msg.trimmed().isEmpty()) {
            envelope.msg = HttpManager::requestFailedText();
            envelope.ownText = true;
        }
        if (!failureLine.isEmpty())
            FileHelpers().writeFile(failureLine);
        if (onFailure)
            onFailure(envelope);
        else if (onFailureMessage)
            onFailureMessage(envelope.msg);
    };
    auto done = [=](const QJsonObject &reply) {
        if (print) {
            qDebug().noquote() << printPrefix
                    + QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
        }
        // A refusal leaves before the row count and the reader, so its data is neither measured
        // nor decoded.
        const BaseResponse envelope = BaseResponse::fromJson(reply);
        if (!envelope.isSuccess()) {
            fail(envelope);
            return;
        }
        // Rows past what was asked for (or the ceiling) are not decoded: the reply is refused
        // as one past the byte cap is.
        if (const qsizetype rows = longestList(reply); rows > maxRows) {
            qWarning().noquote() << "reply of" << path << "has" << rows << "rows, more than"
                                 << maxRows;
            // The success test has already passed here, so a request that moves money must not be
            // reported as a plain failure: the user might send it again.
            BaseResponse tooLarge = movesMoney
                ? BaseResponse::unknownOutcome(HttpManager::unknownOutcomeText())
                : BaseResponse::failure(HttpManager::tooLargeText());
            tooLarge.ownText = true;
            fail(tooLarge);
            return;
        }
        // The reader calls this once the payload has been read, so an unreadable reply leaves no
        // success line in the log. It captures by reference and is valid only during the onSuccess
        // call; a reader must not store it.
        const bool read = onSuccess(reply, [&] {
            if (!successLine.isEmpty())
                FileHelpers().writeFile(successLine);
        });
        if (read)
            return;
        // A success that cannot be read ends as a failure, so the caller's failure path runs
        // (its loading layer ends, it says why). The server did act on a request that moves
        // money, but what it did is not known: the caller checks and reloads.
        BaseResponse unread = movesMoney
            ? BaseResponse::unknownOutcome(HttpManager::unknownOutcomeText())
            : BaseResponse::failure(HttpManager::badFormatText());
        unread.ownText = true;
        fail(unread);
    };

    // Market-data calls go out as GET with the query parameters; the verb and the body are not
    // looked at.
    if (m_base == MarketData) {
        const QString base = ServicesConfig::quoteDataApiBaseUrl();
        if (base.isEmpty()) {
            // Without a market-data address the call fails here; the trading server never
            // sees a market-data request.
            const QString why = QStringLiteral("no market-data address configured for ") + m_path;
            qWarning().noquote() << why;
            const QJsonObject failure
                = BaseResponse::failure(why).toJson().toJsonValue().toObject();
            // The failure is delivered from the event loop, so the callback never runs before the
            // sending call has returned. Going through done() gives it the same logging and
            // callback choice as a server's refusal.
            QTimer::singleShot(0, QCoreApplication::instance(), [done, failure] { done(failure); });
            return;
        }
        HttpManager::getInstance(base)->get(m_path, m_showLoading, m_query, done);
        return;
    }
    HttpManager *http = HttpManager::getInstance();
    switch (m_verb) {
    case Get:
        http->get(m_path, m_showLoading, m_query, done);
        break;
    case Post:
        // A replayed POST could carry out a transfer twice when only the reply was lost, hence the
        // single attempt for requests that move money.
        http->post(m_path, m_showLoading, m_body, done,
                   m_movesMoney ? HttpManager::Send::AtMostOnce : HttpManager::Send::Replayable);
        break;
    case Upload:
        // Tests whether content was set, not whether it has bytes: an empty array given to
        // uploadBytes() still goes out as content instead of falling back to the empty file path.
        if (m_content)
            http->uploadBytes(m_path, *m_content, done, m_fileName);
        else
            http->uploadImage(m_path, m_filePath, done, m_fileName);
        break;
    }
}
