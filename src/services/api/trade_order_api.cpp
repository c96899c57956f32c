#include "services/api/trade_order_api.h"

#include "services/api/endpoint_call.h"

using E = EndpointCall;

void TradeOrderApi::getMinChange(const ReqMinChange &request, Success<QJsonValue> onSuccess)
{
    E::post(minChangePath, false, request.toJson(), E::data(std::move(onSuccess)), {});
}

void TradeOrderApi::getMinChange2(const ReqMinChange &request, Success<BaseResponse> done)
{
    E::post(minChangePath, false, request.toJson(), E::envelope(done), done);
}

void TradeOrderApi::algoOrderTrade(const AlgoOrderModel &request, Success<QJsonValue> onSuccess,
                                   std::function<void(const QString &message)> onFailure)
{
    E::post(algoTradePath, false, request.toJson(), E::data(std::move(onSuccess)),
            E::failureMessage(std::move(onFailure)));
}

void TradeOrderApi::queryAlgoTimeConfigure(Success<RespAlgoTimeConfigure> onSuccess)
{
    E::post(algoConfigPath, false, E::emptyMap(), E::whole(algoConfigPath, std::move(onSuccess)),
            {});
}
