#include "services/api/market_api.h"

#include <QDebug>

#include "services/api/api_call.h"
#include "services/bean/req_stock_market_index.h"
#include "services/bean/req_stock_tick.h"
#include "utils/file/file_helpers.h"
#include "utils/file/file_util.h"

bool MarketApi::isBusinessOK(const QJsonObject &reply)
{
    return BaseResponse::fromJson(reply).isSuccess();
}

void MarketApi::getStockIndex(Callback<RespStockIndex> onSuccess)
{
    bool fromCache = false;
    const std::optional<QString> cached = FileUtil::getResultFromCache();
    if (cached) {
        qDebug().noquote() << "使用缓存";
        codec::Error error;
        if (const auto list = codec::readText<RespStockIndex>(cached->toUtf8(), &error)) {
            fromCache = true;
            if (onSuccess)
                onSuccess(*list);
        } else {
            qWarning().noquote() << "instrument cache unreadable:" << error.text();
        }
    }
    const QString path = QStringLiteral("FinanceAppAPI/stock/index");
    ApiCall(ApiCall::Post, ApiCall::Trading, path)
        .logLines(QStringLiteral("股票列表成功"), QStringLiteral("股票列表失败"))
        .record<RespStockIndex>([onSuccess, fromCache,
                                 cachedText = cached.value_or(QString())](
                                        const RespStockIndex &fresh) {
            // The list seldom changes between two starts: the same text is not written again.
            const QString text = QString::fromUtf8(fresh.toJson().toJson());
            if (text != cachedText)
                FileUtil::writeToFile(text);
            if (fromCache)
                return;
            qDebug().noquote() << "使用接口";
            if (onSuccess)
                onSuccess(fresh);
        });
}

void MarketApi::queryMarkets(Callback<RespStockMarket> onSuccess)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, QStringLiteral("FinanceAppAPI/trade/queryMarkets"))
        .logLines(QStringLiteral("股票市场成功"), QStringLiteral("股票市场失败"))
        .record<RespStockMarket>(std::move(onSuccess));
}

void MarketApi::queryRate(Callback<RespRate> onSuccess, EnvelopeCallback onError)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, QStringLiteral("FinanceAppAPI/trade/queryRate"))
        .logLines(QStringLiteral("查询汇率成功"), QStringLiteral("查询汇率失败"))
        .onFailure(std::move(onError))
        .record<RespRate>(std::move(onSuccess));
}

void MarketApi::getStockTick(const QString &contractNo, int businType,
                             Callback<RespStockTick> onSuccess, EnvelopeCallback onFailure,
                             bool withLoading)
{
    const ReqStockTick request { .businType = businType,
                                 .contractNo = contractNo,
                                 .isDelay = ApiCall::isDelay() };
    ApiCall(ApiCall::Get, ApiCall::MarketData, QStringLiteral("HqQueryApi/GetTick"), withLoading)
        .query(request.toJson())
        .onFailure(std::move(onFailure))
        .record<RespStockTick>(std::move(onSuccess));
}

void MarketApi::getStockMarketIndex(Callback<RespStockMarketIndex> onSuccess)
{
    const ReqStockMarketIndex request { .isDelay = ApiCall::isDelay() };
    ApiCall(ApiCall::Get, ApiCall::MarketData, QStringLiteral("HqQueryApi/GetMainIndexMsg"))
        .query(request.toJson())
        .logLines(QStringLiteral("调取获取主页行情成功"), QStringLiteral("调取获取主页行情失败"))
        .record<RespStockMarketIndex>(std::move(onSuccess));
}

void MarketApi::getKLineData(ReqStockKLine request, Callback<RespStockKLine> onSuccess,
                             EnvelopeCallback onFailure)
{
    request.isDelay = ApiCall::isDelay();
    ApiCall(ApiCall::Get, ApiCall::MarketData, QStringLiteral("HqQueryApi/GetCurrentKline"), true)
        .query(request.toJson())
        .onFailure(std::move(onFailure))
        .record<RespStockKLine>(std::move(onSuccess));
}

void MarketApi::getMinuteData(ReqStockMinute request, Callback<RespStockMinute> onSuccess,
                              EnvelopeCallback onFailure)
{
    request.isDelay = ApiCall::isDelay();
    ApiCall(ApiCall::Get, ApiCall::MarketData, QStringLiteral("HqQueryApi/GetCurrentFenShi"), true)
        .query(request.toJson())
        .onFailure(std::move(onFailure))
        .record<RespStockMinute>(std::move(onSuccess));
}

void MarketApi::queryMarketSub(Callback<RespSubStockMarket> onSuccess, EnvelopeCallback onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, QStringLiteral("FinanceAppAPI/user/queryUserSub"))
        .onFailure(std::move(onFailure))
        .record<RespSubStockMarket>(std::move(onSuccess));
}

void MarketApi::getOptionalStockList(Callback<RespOptionalList> onSuccess)
{
    ApiCall(ApiCall::Post, ApiCall::Trading,
            QStringLiteral("FinanceAppAPI/trade/queryUserOptionalCommodity"))
        .record<RespOptionalList>(std::move(onSuccess));
}

void MarketApi::getTradeTime(const ReqTradeTime &request, EnvelopeCallback onSuccess)
{
    ApiCall(ApiCall::Post, ApiCall::Trading,
            QStringLiteral("FinanceAppAPI/trade/queryCommodityOpenTime"))
        .body(request.toJson())
        .envelope(std::move(onSuccess));
}

void MarketApi::isStockOptional(const ReqIsOptional &request, EnvelopeCallback onSuccess)
{
    ApiCall(ApiCall::Post, ApiCall::Trading,
            QStringLiteral("FinanceAppAPI/trade/queryHaveAddOptionalCommodity"))
        .body(request.toJson())
        .envelope(std::move(onSuccess));
}

void MarketApi::addStockOptional(const ReqAddOptional &request, EnvelopeCallback onSuccess)
{
    ApiCall(ApiCall::Post, ApiCall::Trading,
            QStringLiteral("FinanceAppAPI/trade/addOptionalCommodity"), true)
        .body(request.toJson())
        .envelope(std::move(onSuccess));
}

void MarketApi::deleteStockOptional(const ReqDeleteOptional &request, EnvelopeCallback onSuccess)
{
    ApiCall(ApiCall::Post, ApiCall::Trading,
            QStringLiteral("FinanceAppAPI/trade/deleteOptionalCommodity"), true)
        .body(request.toJson())
        .envelope(std::move(onSuccess));
}
