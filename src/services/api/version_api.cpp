#include "services/api/version_api.h"

#include "services/api/api_call.h"

bool VersionApi::isBusinessOK(const QJsonObject &reply)
{
    return BaseResponse::fromJson(reply).isSuccess();
}

void VersionApi::getVersionConfigure(std::function<void(const QJsonValue &)> onSuccess)
{
    ApiCall(ApiCall::Post, ApiCall::Trading,
            QStringLiteral("FinanceAppAPI/version/queryAppVersion"))
        .data(std::move(onSuccess));
}
