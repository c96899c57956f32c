/*
 * Exercises how the splash screen's state sorts startup replies into lookup maps, and how it turns
 * loading progress into a bar width. The helpers build JSON text bottom up, from stock to market
 * to whole reply, and parse it with the production record readers, so a filing test also depends
 * on that decoding. Each filing test starts from a fresh SplashState, files a reply into it and
 * then reads its maps. Most checks concern key order, which entry wins when a key repeats, and
 * whether maps share one record object.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "pages/splash/splash_page.h"
#include "pages/splash/splash_state.h"
#include "services/bean/resp_rate.h"
#include "services/bean/resp_stock_index.h"
#include "services/bean/resp_stock_market.h"

namespace {

// A syntax error is recorded as a test failure but does not stop the test: the caller goes on with
// an empty object.
QJsonObject object(const QString &json)
{
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8(), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return o;
}

// Decodes through the record's own fromJson. EXPECT is used because a fatal ASSERT cannot return
// from a function with a result, so a failed decode continues with a default R.
template <class R> R read(const QString &json)
{
    codec::Error error;
    auto record = R::fromJson(object(json), &error);
    EXPECT_TRUE(record.has_value()) << error.text().toStdString();
    return record.value_or(R());
}

// The id fills both uses of %1, so id 3 also gives the code "C3". The two-string arg call then
// fills name and inner code in one pass, leaving type, market and state for the later calls. The
// market number is quoted as a string, while type and state are plain numbers.
QString stock(int id, const QString &name, const QString &inner, int type, const QString &market,
              int state = 1)
{
    return QStringLiteral(
               R"({"id":%1,"name":"%2","code":"C%1","innerCode":"%3","type":%4,"marketNo":"%5","state":%6})")
        .arg(id)
        .arg(name, inner)
        .arg(type)
        .arg(market)
        .arg(state);
}

// An omitted list joins to empty text and so becomes a valid empty array. Note the naming: plates
// fill hotPlateList, while sectors fill plateList.
QString marketList(const QStringList &stocks, const QStringList &indexes = {},
                   const QStringList &plates = {}, const QStringList &sectors = {})
{
    return QStringLiteral(
               R"({"id":1,"name":"m","marketCode":"X","stockList":[%1],"stockIndexList":[%2],"hotPlateList":[%3],"plateList":[%4]})")
        .arg(stocks.join(','), indexes.join(','), plates.join(','), sectors.join(','));
}

RespStockIndex reply(const QStringList &markets)
{
    return read<RespStockIndex>(
        QStringLiteral(R"({"msg":"","code":"0","data":[%1]})").arg(markets.join(',')));
}

// Comparing the keys as a list checks their order too. The expected order is that of filing, not
// of sorting: "00700_XHKG" comes before "000001_XSHE".
QStringList keysOf(const StockMap &map) { return map.keys(); }

TEST(SplashStateFiling, ListedStocksGoToTheirTypeAndMarketMapsInReplyOrder)
{
    SplashState state;
    // Type 1 goes to the hk map, type 3 to hs and type 2 to us. The market number then picks a
    // second map: 101 h, 102 s, 104 m, 105 ny, 106 na. The last stock, with type 9 and an empty
    // inner code, reaches only the full map, under an empty key.
    state.fileStocks(reply({ marketList(
        { stock(1, "腾讯控股", "00700_XHKG", 1, "103"),
          stock(2, "平安银行", "000001_XSHE", 3, "102"),
          stock(3, "浦发银行", "600000_XSHG", 3, "101"), stock(4, "Apple", "AAPL_N", 2, "106"),
          stock(5, "Ford", "F_NY", 2, "105"), stock(6, "AMEX One", "A_AM", 2, "104"),
          stock(7, "无名", "", 9, "999") }) }));
    EXPECT_EQ(
        keysOf(state.stockListMaps),
        (QStringList { "00700_XHKG", "000001_XSHE", "600000_XSHG", "AAPL_N", "F_NY", "A_AM", "" }));
    EXPECT_EQ(keysOf(state.hkStockListMaps), QStringList { "00700_XHKG" });
    EXPECT_EQ(keysOf(state.hsStockListMaps), (QStringList { "000001_XSHE", "600000_XSHG" }));
    EXPECT_EQ(keysOf(state.usStockListMaps), (QStringList { "AAPL_N", "F_NY", "A_AM" }));
    EXPECT_EQ(keysOf(state.hStockListMaps), QStringList { "600000_XSHG" });
    EXPECT_EQ(keysOf(state.sStockListMaps), QStringList { "000001_XSHE" });
    EXPECT_EQ(keysOf(state.mStockListMaps), QStringList { "A_AM" });
    EXPECT_EQ(keysOf(state.nyStockListMaps), QStringList { "F_NY" });
    EXPECT_EQ(keysOf(state.naStockListMaps), QStringList { "AAPL_N" });

    const auto tencent = state.stockListMaps.value("00700_XHKG");
    EXPECT_EQ(tencent->listKind, SplashState::kListed);
    // The key is the initials followed by the full pinyin: "txkg" and then "tengxunkonggu". Latin
    // letters pass unchanged into both halves, which is why Apple becomes "AppleApple".
    EXPECT_EQ(tencent->pinyinKey, QStringLiteral("txkgtengxunkonggu"));
    EXPECT_EQ(state.stockListMaps.value("AAPL_N")->pinyinKey, QStringLiteral("AppleApple"));
    // One object shared by every map.
    EXPECT_EQ(state.hkStockListMaps.value("00700_XHKG").get(), tencent.get());
}

TEST(SplashStateFiling, DuplicatesStateZeroIndexesAndHotSectors)
{
    SplashState state;
    // The inner code DUP occurs three times: as a Hong Kong stock, as an index and, in the second
    // market, as a US stock. OFF is a listed stock with state 0, while the index 000001_XSHG and
    // the hot sector BK01 also have state 0.
    const RespStockIndex data = reply(
        { marketList({ stock(1, "甲", "DUP", 1, "103"), stock(2, "停牌", "OFF", 3, "101", 0) },
                     { stock(10, "上证指数", "000001_XSHG", 3, "101", 0),
                       stock(11, "指数", "DUP", 1, "103") },
                     { stock(20, "新能源", "BK01", 3, "101", 0) },
                     { stock(30, "板块", "PL01", 3, "101") }),
          marketList({ stock(3, "乙", "DUP", 2, "106") }) });
    state.fileStocks(data);

    // State 0 listed stock: in no map at all.
    EXPECT_FALSE(state.stockListMaps.contains("OFF"));
    EXPECT_FALSE(state.hsStockListMaps.contains("OFF"));
    EXPECT_FALSE(state.hStockListMaps.contains("OFF"));
    // Indexes and hot sectors are filed whatever their state; sectors are not.
    EXPECT_EQ(keysOf(state.stockIndexListMaps), (QStringList { "000001_XSHG", "DUP" }));
    EXPECT_EQ(state.stockIndexListMaps.value("000001_XSHG")->listKind, SplashState::kIndex);
    EXPECT_EQ(keysOf(state.hotPlateListMaps), QStringList { "BK01" });
    EXPECT_EQ(state.hotPlateListMaps.value("BK01")->listKind, SplashState::kHotPlate);
    EXPECT_FALSE(state.stockListMaps.contains("PL01"));

    // The first listed object of an inner code wins where it went; the index of the same code
    // only enters the index map; the later listed duplicate only enters the US maps.
    const auto first = data.data[0].stockList[0];
    const auto index = data.data[0].stockIndexList[1];
    const auto second = data.data[1].stockList[0];
    EXPECT_EQ(state.stockListMaps.value("DUP").get(), first.get());
    EXPECT_EQ(state.stockListMaps.value("DUP")->listKind, SplashState::kListed);
    EXPECT_EQ(state.hkStockListMaps.value("DUP").get(), first.get());
    EXPECT_EQ(state.stockIndexListMaps.value("DUP").get(), index.get());
    EXPECT_EQ(index->listKind, SplashState::kIndex);
    // First entry wins is decided per map: the US maps held no DUP yet, so the second object
    // enters them although the full map refused it.
    EXPECT_EQ(state.usStockListMaps.value("DUP").get(), second.get());
    EXPECT_EQ(state.naStockListMaps.value("DUP").get(), second.get());
    // Kind and key are written also into the objects that lost to an earlier one.
    EXPECT_EQ(second->listKind, SplashState::kListed);
    EXPECT_EQ(second->pinyinKey, QStringLiteral("yyi"));
    // Filing an index sets its kind but leaves the pinyin key empty.
    EXPECT_TRUE(index->pinyinKey.isEmpty());
}

TEST(SplashStateFiling, MarketsRatesAndSelectionListsFirstEntryWins)
{
    SplashState state;
    // The id may be a number or a string. Both 101 and "101" become the key "101", so the second
    // entry counts as a duplicate and is dropped.
    state.fileMarkets(read<RespStockMarket>(
        R"({"code":"0","msg":"","data":[{"id":101,"name":"上证"},{"id":"101","name":"again"},{"id":"103","name":"港股","type":1}]})"));
    EXPECT_EQ(state.marketMaps.keys(), (QStringList { "101", "103" }));
    EXPECT_EQ(state.marketMaps.value("101").name, QStringLiteral("上证"));

    state.fileRates(read<RespRate>(
        R"({"code":"0","msg":"","data":[{"name":"RATE_USD_HKD_STOCK_BUY","value":"7.8"},{"name":"RATE_USD_HKD_STOCK_BUY","value":"9"}]})"));
    EXPECT_EQ(state.rateMaps.size(), 1);
    EXPECT_EQ(state.rateMaps.value("RATE_USD_HKD_STOCK_BUY").value, QStringLiteral("7.8"));

    // A refused configuration returns false and leaves the optional unset, so has_value tells
    // whether one was ever accepted.
    EXPECT_FALSE(state.fileLoadInitConfig(object(R"({"banktype":[]})")));
    EXPECT_FALSE(state.loadInitConfig.has_value());
    EXPECT_TRUE(state.fileLoadInitConfig(object(
        R"({"banktype":[{"id":1,"name":"中国银行","code":"BOC","sort":1}],"countrytype":[{"id":86.0,"name":"中国","en_name":"China","parent_area_id":0,"area_code":"86","country_code":"CN"}]})")));
    ASSERT_TRUE(state.loadInitConfig.has_value());
    EXPECT_EQ(state.loadInitConfig->bankTypeList.size(), 1);
}

TEST(SplashStateProgress, StepsAndBarWidths)
{
    // Indexed by the number of finished loads. The steps are uneven (25, 30, 20, 25), so the
    // percentage cannot be computed as loaded * 25.
    const int expected[] = { 0, 25, 55, 75, 100 };
    for (int loaded = 0; loaded <= 4; ++loaded)
        EXPECT_EQ(SplashState::progressFor(loaded), expected[loaded]);
    // The arguments are percent and full width: 620 * 75 / 100 = 465.
    EXPECT_EQ(SplashPage::barWidth(75, 620), 465);
    EXPECT_EQ(SplashPage::barWidth(55, 620), 341);
    EXPECT_EQ(SplashPage::barWidth(100, 620), 620);
}

} // namespace
