#include "services/api/trade_info_api.h"

#include "services/api/endpoint_call.h"

using E = EndpointCall;

void TradeInfoApi::getTradePositionList(Success<RespStockPositionList> onSuccess, int ispush,
                                        Failure onFailure, bool showLoading)
{
    kit::OrderedJson params = kit::OrderedJson::object();
    params.insert("todayyk", 1);
    params.insert("ispush", ispush);
    E::post(positionsPath, showLoading, params, E::whole(positionsPath, std::move(onSuccess)),
            std::move(onFailure));
}

void TradeInfoApi::getTradeInfo(Success<RespUnitAsset> onSuccess, bool showLoading)
{
    E::post(assetsPath, showLoading, E::emptyMap(), E::whole(assetsPath, std::move(onSuccess)), {});
}

void TradeInfoApi::getTradeOrderList(const ReqStockOrderList &request,
                                     Success<RespStockOrderList> onSuccess, Failure onFailure,
                                     bool showLoading)
{
    E::post(ordersPath, showLoading, request.toJson(), E::whole(ordersPath, std::move(onSuccess)),
            std::move(onFailure));
}

void TradeInfoApi::getOrderDealList(const ReqStockOrderDealList &request,
                                    Success<RespStockOrderDealList> onSuccess, Failure onFailure,
                                    bool showLoading)
{
    E::post(dealsPath, showLoading, request.toJson(), E::whole(dealsPath, std::move(onSuccess)),
            std::move(onFailure));
}

void TradeInfoApi::getHzOrderDealList(const ReqStockOrderHzList &request,
                                      Success<QJsonValue> onSuccess, Failure onFailure,
                                      bool showLoading)
{
    E::post(dealSummaryPath, showLoading, request.toJson(), E::data(std::move(onSuccess)),
            std::move(onFailure));
}

void TradeInfoApi::getTradePoolList(Success<RespTradePoolList> onSuccess, Failure onFailure)
{
    E::post(poolPath, true, E::emptyMap(), E::whole(poolPath, std::move(onSuccess)),
            std::move(onFailure));
}

void TradeInfoApi::getGoldenList(Success<RespTradeGoldenList> onSuccess, Failure onFailure)
{
    E::post(goldenPath, false, E::emptyMap(), E::whole(goldenPath, std::move(onSuccess)),
            std::move(onFailure));
}

void TradeInfoApi::getAlgorithmList(const kit::OrderedJson &request,
                                    Success<TradeAlgorithmList> onSuccess, Failure onFailure)
{
    E::post(algoListPath, true, request, E::whole(algoListPath, std::move(onSuccess)),
            std::move(onFailure));
}

void TradeInfoApi::tradeAlgoStopOperate(const kit::OrderedJson &request,
                                        Success<BaseResponse> onSuccess, Failure onFailure)
{
    E::post(algoStopPath, true, request, E::envelope(std::move(onSuccess)), std::move(onFailure));
}
