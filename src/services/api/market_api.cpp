#include "services/api/market_api.h"

#include <QDebug>
#include <QCoreApplication>
#include <QThreadPool>

#include "services/api/api_call.h"
#include "services/bean/req_stock_market_index.h"
#include "services/bean/req_stock_tick.h"
#include "services/bean/stock_list_reader.h"
#include "utils/file/file_helpers.h"
#include "utils/file/file_util.h"

bool MarketApi::isBusinessOK(const QJsonObject &reply)
{
    return BaseResponse::fromJson(reply).isSuccess();
}

namespace {

// Step two of the instrument list: the request, after the cache (if any) has been handed over.
void requestStockIndex(MarketApi::Callback<RespStockIndex> onSuccess, bool fromCache,
                       const QString &cachePath, const QByteArray &cachedBytes)
{
    const QString path = QStringLiteral("FinanceAppAPI/stock/index");
    const QString successLine = QStringLiteral("股票列表成功");
    // The success line is written once the reply has been read as a list (below).
    ApiCall(ApiCall::Post, ApiCall::Trading, path)
        .logLines(QString(), QStringLiteral("股票列表失败"))
        .raw([onSuccess, fromCache, path, successLine, cachePath,
              cachedBytes](const QJsonObject &reply) {
            // The cache is refreshed from the worker thread's own copy of the list: with a
            // large list, reading and serialising it again only to compare it with the cache
            // would otherwise hold the splash (and the login window behind it) on the GUI
            // thread. The list seldom changes between two starts; the same text is not
            // written again.
            auto refreshCache = [reply, cachePath, cachedBytes, successLine, fromCache] {
                const std::optional<RespStockIndex> fresh = RespStockIndex::fromJson(reply);
                if (!fresh)
                    return;
                if (fromCache) {
                    // Nothing else reads this reply: its success line is written from here.
                    QMetaObject::invokeMethod(QCoreApplication::instance(), [successLine] {
                        FileHelpers().writeFile(successLine);
                    }, Qt::QueuedConnection);
                }
                const QByteArray bytes = fresh->toJson().toJson();
                if (bytes != cachedBytes)
                    FileUtil::replaceFile(cachePath, bytes);
            };
            if (fromCache) {
                QThreadPool::globalInstance()->start(std::move(refreshCache));
                return;
            }
            codec::Error error;
            const std::optional<RespStockIndex> fresh = RespStockIndex::fromJson(reply, &error);
            if (!fresh) {
                ApiCall::unreadable(path, error);
                return;
            }
            FileHelpers().writeFile(successLine);
            QThreadPool::globalInstance()->start(std::move(refreshCache));
            qDebug().noquote() << "使用接口";
            if (onSuccess)
                onSuccess(*fresh);
        });
}

} // namespace

void MarketApi::getStockIndex(Callback<RespStockIndex> onSuccess)
{
    // The cache is read and decoded on a worker thread, so that the other start-up loads go
    // out at once instead of after the decoding of a large list. The cached list is still
    // handed over (on the GUI thread) before the request for a fresh one is sent.
    const QString cachePath = FileUtil::cachePath();
    QThreadPool::globalInstance()->start([onSuccess = std::move(onSuccess), cachePath]() mutable {
        std::optional<QByteArray> cached = FileUtil::getResultBytesFromCache(cachePath);
        std::optional<RespStockIndex> list;
        QString errorText;
        if (cached) {
            codec::Error error;
            list = StockListReader::read(*cached, &error);
            if (!list)
                errorText = error.text();
        }
        QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [onSuccess = std::move(onSuccess), cachePath, cached = std::move(cached),
                 list = std::move(list), errorText]() {
                    bool fromCache = false;
                    if (cached) {
                        qDebug().noquote() << "使用缓存";
                        if (list) {
                            fromCache = true;
                            if (onSuccess)
                                onSuccess(*list);
                        } else {
                            qWarning().noquote() << "instrument cache unreadable:" << errorText;
                        }
                    }
                    requestStockIndex(onSuccess, fromCache, cachePath,
                                      cached.value_or(QByteArray()));
                },
                Qt::QueuedConnection);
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

void MarketApi::addStockOptional(const ReqAddOptional &request, EnvelopeCallback onSuccess,
                                 bool withLoading)
{
    ApiCall(ApiCall::Post, ApiCall::Trading,
            QStringLiteral("FinanceAppAPI/trade/addOptionalCommodity"), withLoading)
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
