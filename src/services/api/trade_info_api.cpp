/*
 * Turns each account query into one ApiCall chain: the path and loading flag first, then an
 * optional body and failure callback, and last the step that fixes the form of the reply. Queries
 * ending in record() hand over a typed record, data() passes the rows on undecoded, and raw()
 * gives the reply object to a handler written here. Stopping algorithmic orders is a change, so it
 * ends in outcome() instead.
 */
#include "services/api/trade_info_api.h"

#include "services/api/api_call.h"

#include <QCoreApplication>

void TradeInfoApi::getTradePositionList(Success<RespStockPositionList> onSuccess, int ispush,
                                        Failure onFailure, bool showLoading)
{
    kit::OrderedJson params = kit::OrderedJson::object();
    params.insert("todayyk", 1);
    params.insert("ispush", ispush);
    ApiCall(ApiCall::Post, ApiCall::Trading, positionsPath, showLoading)
        .body(params)
        .onFailure(std::move(onFailure))
        .record(std::move(onSuccess));
}

// Without a failure callback the caller hears nothing when the call fails, so it must not wait for
// an answer.
void TradeInfoApi::getTradeInfo(Success<RespUnitAsset> onSuccess, bool showLoading)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, assetsPath, showLoading).record(std::move(onSuccess));
}

// The failure callback is copied, not moved, into the chain because two places need it: the chain
// for a refused or failed call, and the handler for a reply that arrives but cannot be read.
// Moving it at the first use would leave the handler a function in an unspecified state.
void TradeInfoApi::getTradeOrderList(const ReqStockOrderList &request,
                                     Success<RespStockOrderList> onSuccess, Failure onFailure,
                                     bool showLoading)
{
    // A list with an unusable row (a required key missing, say) is a failure: the rows
    // shown stay, and the user is told.
    ApiCall(ApiCall::Post, ApiCall::Trading, ordersPath, showLoading)
        .body(request.toJson())
        .onFailure(onFailure)
        .raw([onSuccess = std::move(onSuccess), onFailure](const QJsonObject &reply) {
            codec::Error error;
            const auto list = RespStockOrderList::fromJson(reply, &error);
            if (!list) {
                // The decoding error is reported together with the path, while the caller receives
                // a failure envelope carrying only a general, translated text.
                ApiCall::unreadable(ordersPath, error);
                if (onFailure)
                    onFailure(BaseResponse::failure(
                        QCoreApplication::translate("Quorvex", "服务器回复格式错误")));
                return;
            }
            // Calling an empty std::function throws, so a caller may pass no callback only because
            // of this check.
            if (onSuccess)
                onSuccess(*list);
        });
}

void TradeInfoApi::getOrderDealList(const ReqStockOrderDealList &request,
                                    Success<RespStockOrderDealList> onSuccess, Failure onFailure,
                                    bool showLoading)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, dealsPath, showLoading)
        .body(request.toJson())
        .onFailure(std::move(onFailure))
        .record(std::move(onSuccess));
}

void TradeInfoApi::getHzOrderDealList(const ReqStockOrderHzList &request,
                                      Success<QJsonValue> onSuccess, Failure onFailure,
                                      bool showLoading)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, dealSummaryPath, showLoading)
        .body(request.toJson())
        .onFailure(std::move(onFailure))
        .data(std::move(onSuccess));
}

void TradeInfoApi::getTradePoolList(Success<RespTradePoolList> onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, poolPath, true)
        .onFailure(std::move(onFailure))
        .record(std::move(onSuccess));
}

void TradeInfoApi::getGoldenList(Success<RespTradeGoldenList> onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, goldenPath, false)
        .onFailure(std::move(onFailure))
        .record(std::move(onSuccess));
}

// The request goes out as given; no key is checked or added here.
void TradeInfoApi::getAlgorithmList(const kit::OrderedJson &request,
                                    Success<TradeAlgorithmList> onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, algoListPath, true)
        .body(request)
        .onFailure(std::move(onFailure))
        .record(std::move(onSuccess));
}

void TradeInfoApi::tradeAlgoStopOperate(const kit::OrderedJson &request,
                                        std::function<void(const ChangeOutcome &)> onOutcome)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, algoStopPath, true)
        .body(request)
        .outcome(std::move(onOutcome));
}
