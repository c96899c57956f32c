#pragma once
// The road every endpoint of the account and trading service takes: post the request, read
// the envelope, then either build the typed success payload or hand the envelope to the
// failure road. A success payload that cannot be read reaches neither callback; the reason
// goes to the console.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

#include "kit/ordered_json.h"
#include "services/bean/record_codec.h"
#include "utils/http/base_response.h"

class EndpointCall
{
public:
    using Success = std::function<void(const QJsonObject &reply, const BaseResponse &envelope)>;
    using Failure = std::function<void(const BaseResponse &envelope)>;

    // POST on the trading base; `onSuccess` runs for a successful envelope, `onFailure` (when
    // given) for any other, transport failures included.
    static void post(const QString &path, bool showLoading, const kit::OrderedJson &params,
                     Success onSuccess, Failure onFailure);
    // Multipart upload of one file on the trading base, then as post().
    static void upload(const QString &path, const QString &filePath, const QString &fileName,
                       Success onSuccess, Failure onFailure);

    // Success roads, by what the endpoint hands over.
    // The whole reply read as record R.
    template <class R>
    static Success whole(const QString &path, std::function<void(const R &)> onSuccess)
    {
        return [path, onSuccess = std::move(onSuccess)](const QJsonObject &reply,
                                                        const BaseResponse &) {
            if (const auto result = record<R>(path, reply))
                onSuccess(*result);
        };
    }
    // The envelope's data read as record R (an object).
    template <class R>
    static Success dataRecord(const QString &path, std::function<void(const R &)> onSuccess)
    {
        return [path, onSuccess = std::move(onSuccess)](const QJsonObject &,
                                                        const BaseResponse &envelope) {
            if (const auto result = record<R>(path, envelope.data))
                onSuccess(*result);
        };
    }
    // The envelope's data read as a list of R; null gives an empty list.
    template <class R>
    static Success dataList(const QString &path, std::function<void(const QList<R> &)> onSuccess)
    {
        return [path, onSuccess = std::move(onSuccess)](const QJsonObject &,
                                                        const BaseResponse &envelope) {
            if (const auto result = list<R>(path, envelope.data))
                onSuccess(*result);
        };
    }
    // The envelope's data as it came.
    static Success data(std::function<void(const QJsonValue &)> onSuccess);
    // The decoded reply as it came.
    static Success reply(std::function<void(const QJsonObject &)> onSuccess);
    // The envelope itself.
    static Success envelope(std::function<void(const BaseResponse &)> onSuccess);
    // The envelope's message.
    static Success message(std::function<void(const QString &)> onSuccess);
    // Failure road handing over the envelope's message only.
    static Failure failureMessage(std::function<void(const QString &)> onFailure);

    // An empty request map (only the common fields travel).
    static kit::OrderedJson emptyMap() { return kit::OrderedJson::object(); }

    // Reads a record from `value`; on failure logs why, naming the path, and gives nullopt.
    template <class R> static std::optional<R> record(const QString &path, const QJsonValue &value)
    {
        codec::Error error;
        auto result = codec::read<R>(value, &error);
        if (!result)
            unreadable(path, error);
        return result;
    }

    // Reads every element of a list of records; null gives an empty list.
    template <class R>
    static std::optional<QList<R>> list(const QString &path, const QJsonValue &value)
    {
        if (value.isNull() || value.isUndefined())
            return QList<R>();
        codec::Error error;
        auto result = codec::readList<R>(value, &error);
        if (!result)
            unreadable(path, error);
        return result;
    }

    static void unreadable(const QString &path, const codec::Error &error);
};
