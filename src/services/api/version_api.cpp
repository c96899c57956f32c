/*
 * Judges a raw reply by parsing it into a BaseResponse first, and requests the version data with
 * the loading flag left at ApiCall's default.
 */
#include "services/api/version_api.h"

#include "services/api/api_call.h"

bool VersionApi::isBusinessOK(const QJsonObject &reply)
{
    return BaseResponse::fromJson(reply).isSuccess();
}

void VersionApi::getVersionConfigure(std::function<void(const QJsonValue &)> onSuccess,
                                     std::function<void(const BaseResponse &)> onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading,
            QStringLiteral("FinanceAppAPI/version/queryAppVersion"))
        .onFailure(std::move(onFailure))
        .data(std::move(onSuccess));
}
