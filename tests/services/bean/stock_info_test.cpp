// The instrument record: its 14 JSON keys with their defaults, and the quote fields that
// never travel as JSON.
#include <gtest/gtest.h>

#include "record_fixture.h"

#include "services/bean/stock_info.h"

namespace {

// Checks how an instrument passes between JSON and its record, and which members stay out of the
// JSON. This sample has every JSON key in written order, so it can be both input and expected
// output. Smaller texts then show which keys have defaults and which faults are refused, and the
// last tests cover the members that live only in memory and the mapping from stock type to market
// family.
const char *kFull
    = R"({"id":10001,"name":"騰訊控股","code":"00700","innerCode":"00700_XHKG",)"
      R"("marketNo":"103","type":1,"lastPrice":388.4,"closePrice":380.2,"riseNum":8.2,)"
      R"("risePercent":2.16,"state":1,"modifyTime":1765700010001,"tradeState":1,)"
      R"("stockType":6})";

TEST(StockInfo, FullObjectReadsEveryKeyAndWritesItBackInOrder)
{
    const auto s = fixture::read<StockInfo>(kFull);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->id, 10001);
    EXPECT_EQ(s->name, QStringLiteral("騰訊控股"));
    EXPECT_EQ(s->code, "00700");
    EXPECT_EQ(s->innerCode, "00700_XHKG");
    EXPECT_EQ(s->marketNo, "103");
    EXPECT_EQ(s->type, 1);
    EXPECT_DOUBLE_EQ(s->lastPrice, 388.4);
    EXPECT_DOUBLE_EQ(s->closePrice, 380.2);
    EXPECT_DOUBLE_EQ(s->riseNum, 8.2);
    EXPECT_DOUBLE_EQ(s->risePercent, 2.16);
    EXPECT_EQ(s->state, 1);
    // This value does not fit in 32 bits, so the member has to stay a 64-bit integer.
    EXPECT_EQ(s->modifyTime, 1765700010001);
    EXPECT_EQ(s->tradeState, 1);
    EXPECT_EQ(s->stockType, 6);
    // The double comparisons above allow a few units of rounding, but this one is exact: prices
    // must be written with the same digits as they were read, such as 388.4.
    EXPECT_EQ(fixture::written(*s), QByteArray(kFull));
}

TEST(StockInfo, AbsentOrNullKeysTakeTheirDefaults)
{
    // Both texts must give this one result, so absent and null mean the same. id, name and code
    // are given in both because they have no default. stockType stays null where the other numbers
    // become 0, which keeps "no type" apart from type 0.
    const char *expected
        = R"({"id":7,"name":"长城汽车","code":"601633","innerCode":"","marketNo":"",)"
          R"("type":0,"lastPrice":0,"closePrice":0,"riseNum":0,"risePercent":0,)"
          R"("state":0,"modifyTime":0,"tradeState":0,"stockType":null})";
    for (const char *json : {
             R"({"id":7,"name":"长城汽车","code":"601633"})",
             R"({"id":7,"name":"长城汽车","code":"601633","innerCode":null,"marketNo":null,)"
             R"("type":null,"lastPrice":null,"closePrice":null,"riseNum":null,)"
             R"("risePercent":null,"state":null,"modifyTime":null,"tradeState":null,)"
             R"("stockType":null})",
         }) {
        SCOPED_TRACE(json);
        const auto s = fixture::read<StockInfo>(json);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->innerCode.isEmpty());
        EXPECT_FALSE(s->stockType.has_value());
        EXPECT_EQ(fixture::written(*s), QByteArray(expected));
    }
}

TEST(StockInfo, WholeNumberPricesStayWholeWhenWritten)
{
    const auto s
        = fixture::read<StockInfo>(R"({"id":1,"name":"a","code":"b","lastPrice":12,"riseNum":-1})");
    ASSERT_TRUE(s);
    // The comma is part of the search, so 12.0 or 12.5 would not match.
    EXPECT_TRUE(fixture::written(*s).contains(R"("lastPrice":12,)"));
    EXPECT_TRUE(fixture::written(*s).contains(R"("riseNum":-1,)"));
}

TEST(StockInfo, BrokenObjectsAreRefusedNamingTheKey)
{
    // Each text has a single fault, so the key named is not a matter of reading order. Having a
    // default does not make a key lenient: innerCode, type and stockType may be absent, but a
    // value of the wrong kind is still refused. An id of 1.5 is refused, not cut to 1.
    const struct
    {
        const char *json;
        const char *key;
    } cases[] = {
        { R"({"name":"a","code":"b"})", "id" },
        { R"({"id":null,"name":"a","code":"b"})", "id" },
        { R"({"id":"1","name":"a","code":"b"})", "id" },
        { R"({"id":1.5,"name":"a","code":"b"})", "id" },
        { R"({"id":1,"code":"b"})", "name" },
        { R"({"id":1,"name":5,"code":"b"})", "name" },
        { R"({"id":1,"name":"a"})", "code" },
        { R"({"id":1,"name":"a","code":"b","innerCode":5})", "innerCode" },
        { R"({"id":1,"name":"a","code":"b","type":"1"})", "type" },
        { R"({"id":1,"name":"a","code":"b","lastPrice":"1.2"})", "lastPrice" },
        { R"({"id":1,"name":"a","code":"b","state":true})", "state" },
        { R"({"id":1,"name":"a","code":"b","stockType":"6"})", "stockType" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        codec::Error error;
        EXPECT_FALSE(fixture::read<StockInfo>(c.json, &error));
        EXPECT_EQ(error.path, c.key);
    }
}

TEST(StockInfo, QuoteFieldsStartEmptyAndNeverTravel)
{
    auto s = fixture::read<StockInfo>(kFull);
    ASSERT_TRUE(s);
    // The bid and ask lists start with one zero entry, not with none, so taking their first
    // element is valid before a quote arrives.
    EXPECT_EQ(s->bidPrices, QList<double> { 0 });
    EXPECT_EQ(s->bidQtys, QList<qint64> { 0 });
    EXPECT_EQ(s->askPrices, QList<double> { 0 });
    EXPECT_EQ(s->askQtys, QList<qint64> { 0 });
    EXPECT_EQ(s->totalQty, 0.0);
    EXPECT_FALSE(s->lastQty || s->averagePrice || s->moneyType || s->circulationAmount);
    EXPECT_EQ(s->listKind, 0);
    EXPECT_FALSE(s->isSelected || s->isHeld);

    // A quoted record writes the quoted price and change, and none of the quote fields; a copy
    // made through JSON starts its quote fields afresh.
    s->lastPrice = 390.0;
    // The new figures agree with the unchanged close of 380.2: 390 - 380.2 is 9.8, and 9.8 / 380.2
    // is about 2.58 percent.
    s->riseNum = 9.8;
    s->risePercent = 2.58;
    s->bidPrices = { 389.8, 389.6 };
    s->listKind = 1;
    s->pinyinKey = "txkgtengxunkonggu";
    s->moneyType = "HKD";
    const QByteArray text = fixture::written(*s);
    EXPECT_TRUE(
        text.contains(R"("lastPrice":390,"closePrice":380.2,"riseNum":9.8,"risePercent":2.58,)"));
    // Counting the keys catches any quote field that slips into the schema, whatever its name.
    EXPECT_EQ(s->toJson().keys().size(), 14);
    // The copy has only the JSON to go by, so the members set above return to their starting
    // values instead of following the original.
    const auto copy = fixture::read<StockInfo>(text.constData());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->bidPrices, QList<double> { 0 });
    EXPECT_EQ(copy->listKind, 0);
    EXPECT_TRUE(copy->pinyinKey.isEmpty());
    EXPECT_FALSE(copy->moneyType);
}

TEST(StockInfo, MarketFamilyFollowsTheStockType)
{
    // Type 1 gives 5 and type 3 gives 2. The remaining types tried, 2, 0 and 7, share the value 6.
    const std::pair<qint64, int> cases[] = { { 1, 5 }, { 3, 2 }, { 2, 6 }, { 0, 6 }, { 7, 6 } };
    for (const auto &[type, family] : cases)
        EXPECT_EQ(StockInfo::businTypeOf(type), family) << type;
}

TEST(StockInfo, DesignatedConstructionLeavesQuoteFieldsAtTheirStart)
{
    // Designated initializers need an aggregate, so giving StockInfo a constructor would stop this
    // from compiling, as would declaring these four members in another order. Members not named
    // here keep their own initializers, with no schema default involved.
    const StockInfo s {
        .id = 39001, .name = "上证指数", .code = "000001", .innerCode = "000001_XSHG"
    };
    EXPECT_EQ(s.marketNo, "");
    EXPECT_EQ(s.bidPrices, QList<double> { 0 });
    EXPECT_FALSE(s.stockType);
}

} // namespace
