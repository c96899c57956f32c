/*
 * Fetches trading rules and sends algorithmic orders. Three functions query the same rules
 * endpoint and differ in what the caller gets: the undecoded data, a decoded MinChangeModel with a
 * message on failure, or the whole envelope either way.
 */
#include "services/api/trade_order_api.h"

#include "services/api/api_call.h"

#include <QCoreApplication>
#include <QDebug>

void TradeOrderApi::getMinChange(const ReqMinChange &request, Success<QJsonValue> onSuccess)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, minChangePath, false)
        .body(request.toJson())
        .data(std::move(onSuccess));
}

// One failure callback serves both roads: the chain gives it the message of a failed call, and the
// data handler calls it when the rules cannot be decoded. It is therefore copied, not moved.
void TradeOrderApi::getMinChange(const ReqMinChange &request, Success<MinChangeModel> onSuccess,
                                 std::function<void(const QString &message)> onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, minChangePath, false)
        .body(request.toJson())
        .onFailureMessage(onFailure)
        .data([onSuccess = std::move(onSuccess), onFailure](const QJsonValue &data) {
            codec::Error error;
            const std::optional<MinChangeModel> rules = codec::read<MinChangeModel>(data, &error);
            if (!rules) {
                // The technical reason goes to the log only; the caller gets a translated sentence
                // fit for display.
                qWarning().noquote() << "trading rules unreadable:" << error.text();
                if (onFailure)
                    onFailure(QCoreApplication::translate("Quorvex", "交易规则无法读取"));
                return;
            }
            if (onSuccess)
                onSuccess(*rules);
        });
}

// The same callback is registered for failure and success, so the caller must look at the
// envelope's code to tell them apart.
void TradeOrderApi::getMinChange2(const ReqMinChange &request, Success<BaseResponse> done)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, minChangePath, false)
        .body(request.toJson())
        .onFailure(done)
        .envelope(done);
}

void TradeOrderApi::algoOrderTrade(const AlgoOrderModel &request,
                                   std::function<void(const ChangeOutcome &)> onOutcome)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, algoTradePath, false)
        .body(request.toJson())
        .outcome(std::move(onOutcome));
}

void TradeOrderApi::queryAlgoTimeConfigure(Success<RespAlgoTimeConfigure> onSuccess)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, algoConfigPath, false).record(std::move(onSuccess));
}
