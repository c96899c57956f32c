/*
 * Turns the replies of the start-up loads into the maps and lists that later lookups use. The maps
 * are filled with insertIfAbsent(), so the first entry of a key stays and filing again adds just
 * new keys. Instruments are held by shared pointer: one object can sit in several maps, and a
 * change to it is seen through all of them. The loaded flags are not set here but by SplashLogic
 * after filing; loadedCount() and progressFor() turn them into the progress.
 */
#include "pages/splash/splash_state.h"

#include <QDebug>
#include <algorithm>
#include <QJsonObject>

#include "services/bean/resp_rate.h"
#include "services/bean/resp_stock_index.h"
#include "services/bean/resp_stock_market.h"

namespace {

// The listed markets with a map of their own: "101", "102", "104", "105", "106" in that
// order; -1 for any other.
int marketSlot(const QString &marketNo)
{
    // The length test comes first, so the three character accesses stay in range. "104" gives 2,
    // while "103" passes this test and ends at -1 in the switch. The slot numbers must match the
    // order of marketMaps in fileStocks().
    if (marketNo.size() != 3 || marketNo[0] != u'1' || marketNo[1] != u'0')
        return -1;
    switch (marketNo[2].unicode()) {
    case u'1':
        return 0;
    case u'2':
        return 1;
    case u'4':
        return 2;
    case u'5':
        return 3;
    case u'6':
        return 4;
    default:
        return -1;
    }
}

} // namespace

void SplashState::fileStocks(const RespStockIndex &reply)
{
    // The search keys come first (one conversion pass; the list read from the cache already
    // has them). Counting what each map will hold spares the maps growing step by step.
    reply.fillSearchKeys();
    qsizetype listed = 0;
    // Indexed directly by type 1 to 3; element 0 stays unused.
    qsizetype byType[4] = {};
    qsizetype byMarket[5] = {};
    qsizetype indexes = 0;
    qsizetype plates = 0;
    for (const StockIndexInfo &market : reply.data) {
        for (const auto &stock : market.stockList) {
            // The same filter as in the filing pass below, so that the counts fit what is filed.
            if (!stock || stock->state != 1)
                continue;
            ++listed;
            if (stock->type >= 1 && stock->type <= 3)
                ++byType[stock->type];
            const int m = marketSlot(stock->marketNo);
            if (m >= 0)
                ++byMarket[m];
        }
        indexes += market.stockIndexList.size();
        plates += market.hotPlateList.size();
    }
    // Upper bounds: duplicates and null indexes or sectors are counted though they take no place.
    // Three listed stocks, two indexes and one sector reserve six more places on top of what the
    // map already holds.
    stockListMaps.reserve(stockListMaps.size() + listed + indexes + plates);
    hkStockListMaps.reserve(hkStockListMaps.size() + byType[1]);
    usStockListMaps.reserve(usStockListMaps.size() + byType[2]);
    hsStockListMaps.reserve(hsStockListMaps.size() + byType[3]);
    StockMap *const marketMaps[5] = { &hStockListMaps, &sStockListMaps, &mStockListMaps,
                                      &nyStockListMaps, &naStockListMaps };
    for (int m = 0; m < 5; ++m)
        marketMaps[m]->reserve(marketMaps[m]->size() + byMarket[m]);
    stockIndexListMaps.reserve(stockIndexListMaps.size() + indexes);
    hotPlateListMaps.reserve(hotPlateListMaps.size() + plates);
    for (const StockIndexInfo &market : reply.data) {
        for (const auto &stock : market.stockList) {
            if (!stock || stock->state != 1)
                continue;
            // Written to the shared object itself, even when its inner code is already taken and
            // the maps keep the earlier object.
            stock->listKind = kListed;
            const QString &code = stock->innerCode;
            stockListMaps.insertIfAbsent(code, stock);
            // Type and market are filed independently. A stock of type 2 in market "105" lands in
            // stockListMaps, usStockListMaps and nyStockListMaps; one with another type and an
            // unlisted market is found in stockListMaps alone.
            switch (stock->type) {
            case 1:
                hkStockListMaps.insertIfAbsent(code, stock);
                break;
            case 2:
                usStockListMaps.insertIfAbsent(code, stock);
                break;
            case 3:
                hsStockListMaps.insertIfAbsent(code, stock);
                break;
            default:
                break;
            }
            const int m = marketSlot(stock->marketNo);
            if (m >= 0)
                marketMaps[m]->insertIfAbsent(code, stock);
        }
        for (const auto &index : market.stockIndexList) {
            if (!index)
                continue;
            index->listKind = kIndex;
            // If a stock already holds this inner code, the index stays out of the common map but
            // can still enter the index map.
            stockListMaps.insertIfAbsent(index->innerCode, index);
            stockIndexListMaps.insertIfAbsent(index->innerCode, index);
        }
        for (const auto &plate : market.hotPlateList) {
            if (!plate)
                continue;
            plate->listKind = kHotPlate;
            stockListMaps.insertIfAbsent(plate->innerCode, plate);
            hotPlateListMaps.insertIfAbsent(plate->innerCode, plate);
        }
    }
}

void SplashState::fileMarkets(const RespStockMarket &reply)
{
    for (const StockMarketInfo &market : reply.data)
        marketMaps.insertIfAbsent(market.id, market);
}

// Builds a separate map and leaves the store untouched, unlike fileRates(), which adds to rateMaps
// and keeps the rate already filed under a name.
kit::OrderedMap<QString, RateInfo> SplashState::rateMapOf(const RespRate &reply)
{
    kit::OrderedMap<QString, RateInfo> rates;
    for (const RateInfo &rate : reply.data)
        rates.insertIfAbsent(rate.name, rate);
    return rates;
}

void SplashState::fileRates(const RespRate &reply)
{
    for (const RateInfo &rate : reply.data)
        rateMaps.insertIfAbsent(rate.name, rate);
}

bool SplashState::fileLoadInitConfig(const QJsonObject &map)
{
    codec::Error error;
    // Parsed into a local first, so an unreadable map leaves an earlier loadInitConfig as it was.
    auto config = LoadInitConfig::fromJson(map, &error);
    if (!config) {
        qWarning().noquote() << "selection lists unreadable:" << error.text();
        return false;
    }
    loadInitConfig = std::move(*config);
    return true;
}

int SplashState::loadedCount() const
{
    return int(stockDataLoaded) + int(marketDataLoaded) + int(rateDataLoaded)
        + int(initConfigLoaded);
}

int SplashState::progressFor(int loaded)
{
    // Indexed by the number of finished loads, whichever they are. The clamp keeps the access in
    // range: 2 gives 55, -1 gives 0 and 7 gives 100.
    static constexpr int kSteps[] = { 0, 25, 55, 75, 100 };
    return kSteps[std::clamp(loaded, 0, 4)];
}
