#pragma once
// One endpoint call, described once: verb (or the upload of one file), base, path, loading
// flag, what the success callback receives (a record read from the whole reply or from the
// envelope's data, a list of records, the envelope's data, the envelope, its message, or the
// raw reply) and what the failure callback receives (the envelope, its message, or nothing).
// Every endpoint method of the catalogue is a few lines over it:
//
//     ApiCall(ApiCall::Post, ApiCall::Trading, "FinanceAppAPI/trade/queryRate")
//             .logLines("查询汇率成功", "查询汇率失败")
//             .onFailure(onError)
//             .record<RespRate>(onSuccess);
//
// Requests that move money or change an account are marked with movesMoney().
//
// A reply's list is read into records only when it is no longer than the call allows:
// maxRows() when set, listRowCeiling otherwise. A longer one fails with
// HttpManager::tooLargeText() before any of it is decoded.
//
// The success test is the envelope's: code "0" (or the number 0). A success whose record cannot
// be read reaches the failure callback with the format-error envelope (the unknown-outcome one
// for a request that moves money); the reason goes to the console. A refusal without a
// message gets HttpManager::requestFailedText(). A market-data call while
// no market-data address is configured fails with the local failure envelope and a console
// line; it is never sent to another server.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrlQuery>
#include <functional>
#include <optional>

#include "kit/ordered_json.h"
#include "services/bean/record_codec.h"
#include "utils/http/base_response.h"
#include "utils/http/change_outcome.h"

class ApiCall
{
public:
    enum Verb { Get, Post, Upload };
    enum Base { Trading, MarketData };

    using EnvelopeCallback = std::function<void(const BaseResponse &)>;
    using MessageCallback = std::function<void(const QString &)>;
    using OutcomeCallback = std::function<void(const ChangeOutcome &)>;

    // The most rows any reply's list may hold: five times the longest list a server sends (the
    // instrument list, about 20,000 entries). The lists checked are the envelope's data when it
    // is a list and the lists among the data's own fields.
    static constexpr qsizetype listRowCeiling = 100'000;

    ApiCall(Verb verb, Base base, const QString &path, bool showLoading = false);
    // Multipart upload of one file to the trading base (always with the loading indicator);
    // without `fileName` the file is sent under a name made of the current time.
    static ApiCall upload(const QString &path, const QString &filePath,
                          const QString &fileName = QString());
    // As upload(), with content the caller has read and checked: exactly these bytes go out.
    static ApiCall uploadBytes(const QString &path, const QByteArray &content,
                               const QString &fileName = QString());

    // POST: the request fields (the common fields are added by the client).
    ApiCall &body(const kit::OrderedJson &fields);
    // GET: the query parameters, from an object's keys in order.
    ApiCall &query(const kit::OrderedJson &fields);
    // A request that moves money or changes an account: sent at most once (never replayed by
    // the network stack). When it may have reached the server without a readable answer, the
    // failure callback gets the unknown-outcome envelope (BaseResponse::isUnknownOutcome(),
    // message HttpManager::unknownOutcomeText()): the caller reloads the affected list.
    ApiCall &movesMoney();
    // The rows the request asked for: a reply with more fails with the too-large text.
    // Values of 0 or below, or above listRowCeiling, leave the ceiling.
    ApiCall &maxRows(qint64 rows);
    // Lines appended to the start-up log before the callback runs.
    ApiCall &logLines(const QString &onSuccess, const QString &onFailure);
    // Printed to the console, followed by the raw reply, before the reply is read.
    ApiCall &printReply(const QString &prefix);
    // The failure callback: the envelope, or its message. Without one a failure does nothing.
    ApiCall &onFailure(EnvelopeCallback callback);
    ApiCall &onFailureMessage(MessageCallback callback);

    // Sends; on success reads R from the whole reply.
    template <class R> void record(std::function<void(const R &)> onSuccess)
    {
        readThen<R>(
            [](const QJsonObject &reply, codec::Error *error) { return R::fromJson(reply, error); },
            std::move(onSuccess));
    }
    // Sends; on success reads R from the envelope's data (an object).
    template <class R> void dataRecord(std::function<void(const R &)> onSuccess)
    {
        readThen<R>(
            [](const QJsonObject &reply, codec::Error *error) {
                return codec::read<R>(BaseResponse::fromJson(reply).data, error);
            },
            std::move(onSuccess));
    }
    // Sends; on success reads the envelope's data as a list of R (null: an empty list).
    template <class R> void dataList(std::function<void(const QList<R> &)> onSuccess)
    {
        readThen<QList<R>>(
            [](const QJsonObject &reply, codec::Error *error) {
                const QJsonValue data = BaseResponse::fromJson(reply).data;
                if (data.isNull() || data.isUndefined())
                    return std::optional<QList<R>>(QList<R>());
                return std::optional<QList<R>>(codec::readList<R>(data, error));
            },
            std::move(onSuccess));
    }
    // Sends; on success hands over the envelope's data.
    void data(std::function<void(const QJsonValue &)> onSuccess);
    // Sends; on success hands over the envelope.
    void envelope(EnvelopeCallback onSuccess);
    // Sends; on success hands over the envelope's message.
    void message(MessageCallback onSuccess);
    // Sends; on success hands over the whole reply map.
    void raw(std::function<void(const QJsonObject &)> onSuccess);
    // Sends a request that changes something (as movesMoney()) and hands over its one
    // outcome: done, refused or unknown. Any failure callback set before is not used.
    void outcome(OutcomeCallback onOutcome);

    // Quote-rights flag of every market-data request: 1 with real-time rights (preference
    // "is_delay_market" false), 0 otherwise (true, or absent).
    static int isDelay();

    static void unreadable(const QString &path, const codec::Error &error);
    // The rows of the longest list in the envelope's data (the data itself, or its fields).
    static qsizetype longestList(const QJsonObject &reply);

private:
    // Runs after the success test: reads the payload, calls `delivering` (the success log
    // line) and the callback; false when the payload could not be read.
    using SuccessReader
        = std::function<bool(const QJsonObject &reply, const std::function<void()> &delivering)>;
    void sendWith(SuccessReader onSuccess);

    // Sends; on success reads a T with `read` and hands it over. A reply that cannot be read
    // goes to the failure callback.
    template <class T, class Read>
    void readThen(Read read, std::function<void(const T &)> onSuccess)
    {
        const QString path = m_path;
        sendWith([read, onSuccess, path](const QJsonObject &reply,
                                         const std::function<void()> &delivering) {
            codec::Error error;
            std::optional<T> value = read(reply, &error);
            if (!value) {
                unreadable(path, error);
                return false;
            }
            delivering();
            if (onSuccess)
                onSuccess(*value);
            return true;
        });
    }

    Verb m_verb;
    Base m_base;
    QString m_path;
    bool m_showLoading;
    kit::OrderedJson m_body;
    QUrlQuery m_query;
    QString m_filePath;
    std::optional<QByteArray> m_content;
    QString m_fileName;
    QString m_successLine;
    QString m_failureLine;
    QString m_printPrefix;
    bool m_print = false;
    bool m_movesMoney = false;
    qsizetype m_maxRows = listRowCeiling;
    EnvelopeCallback m_onFailure;
    MessageCallback m_onFailureMessage;
};
