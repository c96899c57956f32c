#include "pages/splash/splash_state.h"

#include <QDebug>
#include <algorithm>
#include <QJsonObject>

#include "services/bean/resp_rate.h"
#include "services/bean/resp_stock_index.h"
#include "services/bean/resp_stock_market.h"
#include "utils/pinyin/pinyin_converter.h"

void SplashState::fileStocks(const RespStockIndex &reply)
{
    // The names of the listed stocks are converted in one pass; that is the costly part.
    QStringList names;
    for (const StockIndexInfo &market : reply.data) {
        for (const auto &stock : market.stockList) {
            if (stock && stock->state == 1)
                names.append(stock->name);
        }
    }
    const QStringList keys = PinyinConverter::instance().keys(names);

    qsizetype next = 0;
    for (const StockIndexInfo &market : reply.data) {
        for (const auto &stock : market.stockList) {
            if (!stock || stock->state != 1)
                continue;
            stock->listKind = kListed;
            stock->pinyinKey = keys.value(next++);
            const QString &code = stock->innerCode;
            stockListMaps.insertIfAbsent(code, stock);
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
            if (stock->marketNo == QLatin1String("101"))
                hStockListMaps.insertIfAbsent(code, stock);
            else if (stock->marketNo == QLatin1String("102"))
                sStockListMaps.insertIfAbsent(code, stock);
            else if (stock->marketNo == QLatin1String("104"))
                mStockListMaps.insertIfAbsent(code, stock);
            else if (stock->marketNo == QLatin1String("105"))
                nyStockListMaps.insertIfAbsent(code, stock);
            else if (stock->marketNo == QLatin1String("106"))
                naStockListMaps.insertIfAbsent(code, stock);
        }
        for (const auto &index : market.stockIndexList) {
            if (!index)
                continue;
            index->listKind = kIndex;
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
    static constexpr int kSteps[] = { 0, 25, 55, 75, 100 };
    return kSteps[std::clamp(loaded, 0, 4)];
}
