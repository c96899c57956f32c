// The instrument list's one-pass reader: whatever text it is given, it must come to the same
// list (or the same error) as the generic record reader, and it must take ordinary lists itself.
#include <gtest/gtest.h>

#include "services/bean/stock_list_reader.h"

namespace {

// Both readers on one text: the same list written back, or the same error.
void expectSameAsGeneric(const QByteArray &text)
{
    codec::Error genericError;
    const auto generic = codec::readText<RespStockIndex>(text, &genericError);
    codec::Error error;
    const auto list = StockListReader::read(text, &error);
    ASSERT_EQ(list.has_value(), generic.has_value()) << genericError.text().toStdString();
    if (generic)
        EXPECT_EQ(list->toJson().toJson(), generic->toJson().toJson());
    else
        EXPECT_EQ(error.text(), genericError.text());
}

// Every key kind of all three levels: escapes, non-ASCII names, nulls and absent keys, numbers
// in every notation the records accept, and unknown keys holding nested values.
const char *kOrdinary = R"({ "msg" : "ok", "extra": {"a": [1, {"b": null}, true, false, "x"]},
  "data": [
    {"id": 1, "name": "港股", "marketCode": "HK", "note": [[]],
     "stockList": [
       {"id":10001,"name":"騰訊控股","code":"00700","innerCode":"00700_XHKG","marketNo":"103",
        "type":1,"lastPrice":388.4,"closePrice":380.2,"riseNum":-8.25,"risePercent":2.16,
        "state":1,"modifyTime":1765700010001,"tradeState":1,"stockType":6},
       {"id":12.0,"name":"Say \"hi\"\\ \/ \b\f\n\r\t \u00e9\u4e2d","code":"A\u0041",
        "innerCode":null,"marketNo":null,"type":null,"lastPrice":null,"closePrice":1e3,
        "riseNum":-0,"risePercent":1.5E-3,"state":null,"modifyTime":null,"tradeState":null,
        "stockType":null, "unknown": {"deep": [{"deeper": [1.25e+2]}]}},
       {"id":9007199254740993,"name":"😀 emoji","code":"E","stockType":2e0},
       {"name":"順序","code":"X","id":-3}
     ],
     "hotPlateList": [{"id":5,"name":"板塊","code":"BK1"}],
     "stockIndexList": [{"id":6,"name":"恒生指數","code":"HSI","innerCode":"HSI_XHKG"}],
     "plateList": []},
    {"id": 2.0, "name": "", "marketCode": "US", "stockList": [], "hotPlateList": [],
     "stockIndexList": [], "plateList": []}
  ],
  "code": "0" }
)";

TEST(StockListReader, TakesOrdinaryListsItselfWithTheRecordsRules)
{
    for (const QByteArray &text :
         { QByteArray(kOrdinary), QByteArray(R"({"data":[],"msg":"","code":"0"})") }) {
        SCOPED_TRACE(text.constData());
        EXPECT_TRUE(StockListReader::readDirect(text).has_value());
        expectSameAsGeneric(text);
    }
    const auto list = StockListReader::readDirect(kOrdinary);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->data.size(), 2);
    const auto &stocks = list->data[0].stockList;
    ASSERT_EQ(stocks.size(), 4);
    EXPECT_EQ(stocks[0]->name, QStringLiteral("騰訊控股"));
    EXPECT_DOUBLE_EQ(stocks[0]->riseNum, -8.25);
    EXPECT_EQ(stocks[1]->id, 12);
    EXPECT_EQ(stocks[1]->name, QStringLiteral("Say \"hi\"\\ / \b\f\n\r\t é中"));
    EXPECT_EQ(stocks[1]->code, "AA");
    EXPECT_DOUBLE_EQ(stocks[1]->closePrice, 1000);
    EXPECT_FALSE(stocks[1]->stockType.has_value());
    EXPECT_EQ(stocks[2]->id, 9007199254740993); // kept exact, as the document keeps it
    EXPECT_EQ(stocks[2]->stockType, 2);
    EXPECT_EQ(stocks[3]->id, -3);
    EXPECT_EQ(list->data[0].stockIndexList.at(0)->innerCode, "HSI_XHKG");
}

TEST(StockListReader, UnusualAndBrokenTextEndsAsWithTheGenericReader)
{
    const auto list = [](const char *stock) {
        return QByteArray(R"({"msg":"","code":"0","data":[{"id":1,"name":"n","marketCode":"m",)"
                          R"("hotPlateList":[],"stockIndexList":[],"plateList":[],"stockList":[)")
            + stock + "]}]}";
    };
    const QByteArray cases[] = {
        // Valid, but left to the generic reader.
        list(R"({"id":1,"na\u006de":"n","code":"c"})"),
        list(R"({"id":1,"name":"\ud83d\ude00","code":"c"})"),
        list(R"({"id":1,"name":"a","name":"b","code":"c"})"),
        QByteArray("\xEF\xBB\xBF") + list(R"({"id":1,"name":"n","code":"c"})"),
        list(R"({"id":1,"name":"n","code":"c","x":)" + QByteArray(80, '[') + QByteArray(80, ']')
             + "}"),
        // Broken: the error names the key.
        list(R"({"id":1,"code":"c"})"),
        list(R"({"id":1.5,"name":"n","code":"c"})"),
        list(R"({"id":1e19,"name":"n","code":"c"})"),
        list(R"({"id":1,"name":null,"code":"c"})"),
        list(R"({"id":1,"name":"n","code":"c","lastPrice":"1"})"),
        list(R"({"id":1,"name":"n","code":"c","type":true})"),
        list(R"(null)"),
        QByteArray(R"({"msg":"","code":"0","data":[{"id":1,"name":"n","marketCode":"m",)"
                   R"("hotPlateList":[],"stockIndexList":[],"plateList":[],"stockList":null}]})"),
        QByteArray(R"({"msg":"","data":[]})"),
        // Broken text.
        list(R"({"id":1,"name":"\xC3\x28","code":"c"})"),
        list(R"({"id":01,"name":"n","code":"c"})"),
        list(R"({"id":1,"name":"n","code":"c"},)"),
        list(R"({"id":1,"name":"n","code":"c","lastPrice":1e400})"),
        QByteArray(R"({"msg":"","code":"0","data":[]} x)"),
        QByteArray(),
    };
    for (const QByteArray &text : cases) {
        SCOPED_TRACE(text.constData());
        expectSameAsGeneric(text);
    }
}

// Every prefix of an ordinary list, and the list with each byte replaced by a few that change
// its meaning, must end as with the generic reader: the one-pass reader never takes text the
// generic reader refuses, nor reads it differently.
TEST(StockListReader, DamagedListsEndAsWithTheGenericReader)
{
    const QByteArray text(kOrdinary);
    for (qsizetype n = 0; n < text.size(); ++n) {
        SCOPED_TRACE(n);
        expectSameAsGeneric(text.left(n));
        if (HasFatalFailure() || HasNonfatalFailure())
            return;
    }
    for (qsizetype at = 0; at < text.size(); ++at) {
        for (const char replacement : { '"', '\\', '}', ',', '0', '-', 'e', '\x80', ' ' }) {
            QByteArray damaged = text;
            damaged[at] = replacement;
            SCOPED_TRACE(damaged.constData());
            expectSameAsGeneric(damaged);
            if (HasFatalFailure() || HasNonfatalFailure())
                return;
        }
    }
}

} // namespace
