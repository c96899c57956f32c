/*
 * Sends requests through HttpManager and sorts the replies: post() and upload() read the envelope,
 * then call onSuccess with the raw reply and the envelope, or onFailure with the envelope alone.
 * The small factories below them wrap a caller's narrower callback into one of those two shapes,
 * so that it can be passed to either method. Nothing is kept between calls; the callbacks live in
 * the handler given to HttpManager.
 */
#include "services/api/endpoint_call.h"

#include <QDebug>

#include "utils/http/http_manager.h"

void EndpointCall::post(const QString &path, bool showLoading, const kit::OrderedJson &params,
                        Success onSuccess, Failure onFailure)
{
    HttpManager::getInstance()->post(path, showLoading, params,
                                     [onSuccess = std::move(onSuccess),
                                      onFailure = std::move(onFailure)](const QJsonObject &reply) {
                                         const BaseResponse envelope
                                             = BaseResponse::fromJson(reply);
                                         if (envelope.isSuccess()) {
                                             // Nested on purpose: were this test joined to
                                             // isSuccess() with &&, a successful reply without an
                                             // onSuccess would fall into the else branch and be
                                             // reported as a failure.
                                             if (onSuccess)
                                                 onSuccess(reply, envelope);
                                         } else if (onFailure) {
                                             onFailure(envelope);
                                         }
                                     });
}

void EndpointCall::upload(const QString &path, const QString &filePath, const QString &fileName,
                          Success onSuccess, Failure onFailure)
{
    HttpManager::getInstance()->uploadImage(
        path, filePath,
        [onSuccess = std::move(onSuccess),
         onFailure = std::move(onFailure)](const QJsonObject &reply) {
            const BaseResponse envelope = BaseResponse::fromJson(reply);
            // Same sorting as in post(), with the nested test for the same reason.
            if (envelope.isSuccess()) {
                if (onSuccess)
                    onSuccess(reply, envelope);
            } else if (onFailure) {
                onFailure(envelope);
            }
        },
        fileName);
}

void EndpointCall::unreadable(const QString &path, const codec::Error &error)
{
    qWarning().noquote() << "Unreadable reply of" << path << "-" << error.text();
}

// onSuccess must be callable here and in the three factories below. The wrapper they return is
// never empty, so the test in post() passes and the inner function is called without a further
// check.
EndpointCall::Success EndpointCall::data(std::function<void(const QJsonValue &)> onSuccess)
{
    return [onSuccess = std::move(onSuccess)](const QJsonObject &, const BaseResponse &envelope) {
        onSuccess(envelope.data);
    };
}

EndpointCall::Success EndpointCall::reply(std::function<void(const QJsonObject &)> onSuccess)
{
    return [onSuccess = std::move(onSuccess)](const QJsonObject &reply, const BaseResponse &) {
        onSuccess(reply);
    };
}

EndpointCall::Success EndpointCall::envelope(std::function<void(const BaseResponse &)> onSuccess)
{
    return [onSuccess = std::move(onSuccess)](const QJsonObject &, const BaseResponse &envelope) {
        onSuccess(envelope);
    };
}

EndpointCall::Success EndpointCall::message(std::function<void(const QString &)> onSuccess)
{
    return [onSuccess = std::move(onSuccess)](const QJsonObject &, const BaseResponse &envelope) {
        onSuccess(envelope.msg);
    };
}

EndpointCall::Failure EndpointCall::failureMessage(std::function<void(const QString &)> onFailure)
{
    // An empty callback has to stay empty: post() tests onFailure before calling it, and a wrapper
    // around nothing would pass that test and then throw std::bad_function_call.
    if (!onFailure)
        return {};
    return [onFailure = std::move(onFailure)](const BaseResponse &envelope) {
        onFailure(envelope.msg);
    };
}
