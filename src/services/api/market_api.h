#pragma once
// Reference data (instrument list, markets, exchange rates), quote snapshots, index quotes,
// K-line and minute data, quote rights, trading periods and the server-side watch list.

#include <QJsonObject>
#include <QString>
#include <functional>

#include "services/bean/req_add_optional.h"
#include "services/bean/req_delete_optional.h"
#include "services/bean/req_is_optional.h"
#include "services/bean/req_stock_k_line.h"
#include "services/bean/req_stock_minute.h"
#include "services/bean/req_trade_time.h"
#include "services/bean/resp_optional_list.h"
#include "services/bean/resp_rate.h"
#include "services/bean/resp_stock_index.h"
#include "services/bean/resp_stock_k_line.h"
#include "services/bean/resp_stock_market.h"
#include "services/bean/resp_stock_market_index.h"
#include "services/bean/resp_stock_minute.h"
#include "services/bean/resp_stock_tick.h"
#include "services/bean/resp_sub_stock_market.h"
#include "utils/http/base_response.h"

class MarketApi
{
public:
    template <class R> using Callback = std::function<void(const R &)>;
    using EnvelopeCallback = std::function<void(const BaseResponse &)>;

    // The success test of every reply: code "0" or the number 0.
    static bool isBusinessOK(const QJsonObject &reply);
    template <class R> static bool isBusinessOK(const R &reply) { return isCodeOK(reply.code); }

    // Instrument list: the cached list when the cache can be read, else the fresh one; a
    // successful reply always rewrites the cache. The callback runs at most once.
    // `onError`: the fresh list could not be had (a cached list may have been handed over).
    static void getStockIndex(Callback<RespStockIndex> onSuccess,
                              EnvelopeCallback onError = nullptr);
    // Starts reading the instrument cache (and the names' search keys) on a worker thread now,
    // at start-up, so that a large list is ready when the splash asks for it; the next
    // getStockIndex() takes this read instead of starting its own.
    static void readStockCacheAhead();
    static void queryMarkets(Callback<RespStockMarket> onSuccess,
                             EnvelopeCallback onError = nullptr);
    static void queryRate(Callback<RespRate> onSuccess, EnvelopeCallback onError = nullptr);

    // `contractNo`: one inner code, or several each followed by ",". The rows' figures come
    // within the quote bounds (snapshot_scrub.h), as the main indexes' do.
    static void getStockTick(const QString &contractNo, int businType,
                             Callback<RespStockTick> onSuccess, EnvelopeCallback onFailure,
                             bool withLoading = false);
    static void getStockMarketIndex(Callback<RespStockMarketIndex> onSuccess);
    static void getKLineData(ReqStockKLine request, Callback<RespStockKLine> onSuccess,
                             EnvelopeCallback onFailure);
    static void getMinuteData(ReqStockMinute request, Callback<RespStockMinute> onSuccess,
                              EnvelopeCallback onFailure);
    static void queryMarketSub(Callback<RespSubStockMarket> onSuccess, EnvelopeCallback onFailure);
    static void getOptionalStockList(Callback<RespOptionalList> onSuccess);
    // The envelope's data is the trading-period text.
    static void getTradeTime(const ReqTradeTime &request, EnvelopeCallback onSuccess);
    // The envelope's data is true when the instrument is in the watch list.
    static void isStockOptional(const ReqIsOptional &request, EnvelopeCallback onSuccess);
    // `withLoading` false leaves the loading indicator to a road that shows its own (an order
    // waiting for its answer).
    static void addStockOptional(const ReqAddOptional &request, EnvelopeCallback onSuccess,
                                 bool withLoading = true);
    static void deleteStockOptional(const ReqDeleteOptional &request, EnvelopeCallback onSuccess);

private:
    static bool isCodeOK(const QString &code) { return code == QLatin1String("0"); }
    static bool isCodeOK(qint64 code) { return code == 0; }
    static bool isCodeOK(const std::optional<QString> &code) { return code && isCodeOK(*code); }
};
