#pragma once
// The app-wide reference store: every instrument the terminal knows, filed by inner code into
// one map of all instruments and maps by stock type and market number, the indexes and hot
// sectors, the markets, the exchange rates and the account-opening selection lists. Filled
// once at start-up; the StockInfo objects are shared by every screen.

#include <QString>
#include <memory>
#include <optional>

#include "kit/ordered_map.h"
#include "services/bean/load_init_config.h"
#include "services/bean/rate_info.h"
#include "services/bean/stock_info.h"
#include "services/bean/stock_market_info.h"

struct RespStockIndex;
struct RespStockMarket;
struct RespRate;
class QJsonObject;

using StockMap = kit::OrderedMap<QString, std::shared_ptr<StockInfo>>;

struct SplashState
{
    StockMap stockListMaps; // every filed instrument
    StockMap hkStockListMaps; // listed, type 1
    StockMap hsStockListMaps; // listed, type 3
    StockMap hStockListMaps; // listed, market "101"
    StockMap sStockListMaps; // listed, market "102"
    StockMap usStockListMaps; // listed, type 2
    StockMap mStockListMaps; // listed, market "104"
    StockMap nyStockListMaps; // listed, market "105"
    StockMap naStockListMaps; // listed, market "106"
    StockMap hotPlateListMaps;
    StockMap stockIndexListMaps;
    kit::OrderedMap<QString, RateInfo> rateMaps; // by rate name
    kit::OrderedMap<QString, StockMarketInfo> marketMaps; // by market id
    bool stockDataLoaded = false;
    bool marketDataLoaded = false;
    bool rateDataLoaded = false;
    bool initConfigLoaded = false;
    int progress = 0; // percent
    std::optional<LoadInitConfig> loadInitConfig;

    static constexpr int kListed = 1;
    static constexpr int kIndex = 2;
    static constexpr int kHotPlate = 3;

    // Files the instrument list: listed stocks of state 1 (with their pinyin key), then
    // indexes, then hot sectors, market by market; the first object of an inner code wins in
    // each map.
    void fileStocks(const RespStockIndex &reply);
    void fileMarkets(const RespStockMarket &reply);
    // A rate map built from a reply (first entry of a name wins).
    static kit::OrderedMap<QString, RateInfo> rateMapOf(const RespRate &reply);
    void fileRates(const RespRate &reply);
    // False when the map is not a readable set of selection lists.
    bool fileLoadInitConfig(const QJsonObject &map);

    // Number of finished loads, and the progress they give: 0, 25, 55, 75, 100.
    int loadedCount() const;
    static int progressFor(int loaded);
};
