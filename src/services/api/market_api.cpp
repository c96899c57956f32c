#include "services/api/market_api.h"

#include <QDebug>
#include <QCoreApplication>
#include <mutex>
#include <utility>

#include "kit/handoff.h"
#include "services/api/api_call.h"
#include "services/bean/req_stock_market_index.h"
#include "services/bean/req_stock_tick.h"
#include "services/bean/snapshot_scrub.h"
#include "services/bean/stock_list_reader.h"
#include "utils/file/file_helpers.h"
#include "utils/file/file_util.h"
#include "utils/http/http_manager.h"

bool MarketApi::isBusinessOK(const QJsonObject &reply)
{
    return BaseResponse::fromJson(reply).isSuccess();
}

namespace {

// Step two of the instrument list: the request, after the cache (if any) has been handed over.
void requestStockIndex(MarketApi::Callback<RespStockIndex> onSuccess,
                       MarketApi::EnvelopeCallback onError, bool fromCache,
                       const QString &cachePath, const QByteArray &cachedBytes)
{
    const QString path = QStringLiteral("FinanceAppAPI/stock/index");
    const QString successLine = QStringLiteral("股票列表成功");
    // The success line is written once the reply has been read as a list (below).
    ApiCall(ApiCall::Post, ApiCall::Trading, path)
        .logLines(QString(), QStringLiteral("股票列表失败"))
        .onFailure(onError)
        .raw([onSuccess, onError, fromCache, path, successLine, cachePath,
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
                    kit::queueCall(QCoreApplication::instance(),
                                   [successLine] { FileHelpers().writeFile(successLine); });
                }
                const QByteArray bytes = fresh->toJson().toJson();
                if (bytes != cachedBytes)
                    FileUtil::replaceFile(cachePath, bytes);
            };
            if (fromCache) {
                kit::startOnPool(std::move(refreshCache));
                return;
            }
            codec::Error error;
            const std::optional<RespStockIndex> fresh = RespStockIndex::fromJson(reply, &error);
            if (!fresh) {
                ApiCall::unreadable(path, error);
                if (onError)
                    onError(BaseResponse::failure(HttpManager::badFormatText()));
                return;
            }
            FileHelpers().writeFile(successLine);
            kit::startOnPool(std::move(refreshCache));
            qDebug().noquote() << "使用接口";
            if (onSuccess)
                onSuccess(*fresh);
        });
}

// What the worker made of the instrument cache.
struct CacheRead
{
    std::optional<QByteArray> bytes;
    std::optional<RespStockIndex> list;
    QString errorText;
};

// One read of the cache on a worker thread. Whichever comes second, the result or the
// consumer, sends the result to the consumer on the GUI thread.
class CacheReadJob
{
public:
    using Consumer = std::function<void(const CacheRead &)>;

    static std::shared_ptr<CacheReadJob> start(const QString &cachePath)
    {
        auto job = std::make_shared<CacheReadJob>();
        job->m_path = cachePath;
        kit::startOnPool([job] { job->finish(read(job->m_path)); });
        return job;
    }

    const QString &path() const { return m_path; }

    void whenDone(Consumer consumer)
    {
        const std::lock_guard lock(m_mutex);
        if (m_result) {
            deliver(std::move(consumer), std::move(*m_result));
            return;
        }
        m_consumer = std::move(consumer);
    }

private:
    static CacheRead read(const QString &cachePath)
    {
        CacheRead result;
        result.bytes = FileUtil::getResultBytesFromCache(cachePath);
        if (result.bytes) {
            codec::Error error;
            result.list = StockListReader::read(*result.bytes, &error);
            if (result.list)
                result.list->fillSearchKeys();
            else
                result.errorText = error.text();
        }
        return result;
    }

    void finish(CacheRead result)
    {
        const std::lock_guard lock(m_mutex);
        if (m_consumer) {
            deliver(std::exchange(m_consumer, nullptr), std::move(result));
            return;
        }
        m_result = std::move(result);
    }

    // Always queued, also when the result is already there: the caller's own code after
    // getStockIndex() runs first. From the pool's thread the result is handed back to the GUI
    // thread through Qt's queue, told to ThreadSanitizer as the job's start is.
    static void deliver(Consumer consumer, CacheRead result)
    {
        kit::queueCall(
            QCoreApplication::instance(),
            [consumer = std::move(consumer), result = std::move(result)] { consumer(result); });
    }

    // A standard mutex, whose order ThreadSanitizer sees (it does not see QMutex's): the result
    // stored on the pool's thread is taken by the GUI thread, the consumer the other way round.
    std::mutex m_mutex;
    QString m_path;
    std::optional<CacheRead> m_result;
    Consumer m_consumer;
};

// The read started ahead at start-up, until a getStockIndex() takes it (GUI thread only).
std::shared_ptr<CacheReadJob> &readAhead()
{
    static std::shared_ptr<CacheReadJob> job;
    return job;
}

} // namespace

void MarketApi::readStockCacheAhead() { readAhead() = CacheReadJob::start(FileUtil::cachePath()); }

void MarketApi::getStockIndex(Callback<RespStockIndex> onSuccess, EnvelopeCallback onError)
{
    // The cache is read and decoded on a worker thread, so that the other start-up loads go
    // out at once instead of after the decoding of a large list. The cached list is still
    // handed over (on the GUI thread) before the request for a fresh one is sent.
    const QString cachePath = FileUtil::cachePath();
    std::shared_ptr<CacheReadJob> job = std::exchange(readAhead(), nullptr);
    if (!job || job->path() != cachePath)
        job = CacheReadJob::start(cachePath);
    job->whenDone([onSuccess = std::move(onSuccess), onError = std::move(onError),
                   cachePath](const CacheRead &read) {
        bool fromCache = false;
        if (read.bytes) {
            qDebug().noquote() << "使用缓存";
            if (read.list) {
                fromCache = true;
                if (onSuccess)
                    onSuccess(*read.list);
            } else {
                qWarning().noquote() << "instrument cache unreadable:" << read.errorText;
            }
        }
        requestStockIndex(onSuccess, onError, fromCache, cachePath,
                          read.bytes.value_or(QByteArray()));
    });
}

void MarketApi::queryMarkets(Callback<RespStockMarket> onSuccess, EnvelopeCallback onError)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, QStringLiteral("FinanceAppAPI/trade/queryMarkets"))
        .logLines(QStringLiteral("股票市场成功"), QStringLiteral("股票市场失败"))
        .onFailure(std::move(onError))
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
        .record<RespStockTick>([onSuccess = std::move(onSuccess)](const RespStockTick &reply) {
            // Every screen that reads a snapshot gets its figures within the quote bounds.
            RespStockTick held = reply;
            for (TickInfo &tick : held.data)
                scrubTick(tick);
            if (onSuccess)
                onSuccess(held);
        });
}

void MarketApi::getStockMarketIndex(Callback<RespStockMarketIndex> onSuccess)
{
    const ReqStockMarketIndex request { .isDelay = ApiCall::isDelay() };
    ApiCall(ApiCall::Get, ApiCall::MarketData, QStringLiteral("HqQueryApi/GetMainIndexMsg"))
        .query(request.toJson())
        .logLines(QStringLiteral("调取获取主页行情成功"), QStringLiteral("调取获取主页行情失败"))
        .record<RespStockMarketIndex>(
            [onSuccess = std::move(onSuccess)](const RespStockMarketIndex &reply) {
                RespStockMarketIndex held = reply;
                for (IndexInfo &index : held.data.indexInfos)
                    scrubIndex(index);
                if (onSuccess)
                    onSuccess(held);
            });
}

void MarketApi::getKLineData(ReqStockKLine request, Callback<RespStockKLine> onSuccess,
                             EnvelopeCallback onFailure)
{
    request.isDelay = ApiCall::isDelay();
    ApiCall(ApiCall::Get, ApiCall::MarketData, QStringLiteral("HqQueryApi/GetCurrentKline"), true)
        .query(request.toJson())
        .maxRows(request.limit)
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
