/*
 * Loads the selection lists with one GET and unwraps them from the envelope; a refusal and a reply
 * without the lists both end in onError.
 */
#include "services/api/load_init_api.h"

#include "services/api/api_call.h"
#include "utils/file/file_helpers.h"

void LoadInitApi::getLoadConfigInfo(std::function<void(const QJsonObject &)> onSuccess,
                                    std::function<void()> onError)
{
    const QString path = QStringLiteral("Customer/openaccount/v1/loadSelectList");
    ApiCall(ApiCall::Get, ApiCall::Trading, path)
        .logLines(QString(), QStringLiteral("获取配置失败"))
        .onFailure([onError](const BaseResponse &) {
            if (onError)
                onError();
        })
        .data([onSuccess, onError, path](const QJsonValue &data) {
            // The lists sit two levels deep. If the outer data is not an object, toObject() gives
            // an empty one and value() an undefined value, which the isObject() test also catches.
            const QJsonValue inner = data.toObject().value(QStringLiteral("data"));
            if (!inner.isObject()) {
                ApiCall::unreadable(
                    path, { QStringLiteral("data.data"), QStringLiteral("expected an object") });
                if (onError)
                    onError();
                return;
            }
            // Written only now, after the inner object has been found, which is why logLines() got
            // an empty success text.
            FileHelpers().writeFile(QStringLiteral("获取配置成功"));
            if (onSuccess)
                onSuccess(inner.toObject());
        });
}
