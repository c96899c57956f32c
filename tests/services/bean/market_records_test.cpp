// Records of the market-data, watch-list, version and notice endpoints.
#include <gtest/gtest.h>

#include "record_fixture.h"

#include "services/bean/message_info.h"
#include "services/bean/req_add_optional.h"
#include "services/bean/req_delete_optional.h"
#include "services/bean/req_is_optional.h"
#include "services/bean/req_message.h"
#include "services/bean/req_stock_k_line.h"
#include "services/bean/req_stock_market_index.h"
#include "services/bean/req_stock_minute.h"
#include "services/bean/req_stock_tick.h"
#include "services/bean/req_trade_time.h"
#include "services/bean/req_update_message.h"
#include "services/bean/resp_message.h"
#include "services/bean/resp_optional_list.h"
#include "services/bean/resp_stock_k_line.h"
#include "services/bean/resp_stock_market_index.h"
#include "services/bean/resp_stock_minute.h"
#include "services/bean/resp_stock_tick.h"
#include "services/bean/resp_sub_stock_market.h"
#include "services/bean/version_result_data.h"

namespace {

using fixture::expectRefused;

TEST(MarketRequests, WriteTheirKeysInOrderWithTheFixedValues)
{
    // Several expected values are not set in the initialisers and so come from the records:
    // tickType 1, marketType 3, limit 200, the type or types of 3, and the isDelay of 0 in the
    // K-line request. The two optional styles of key, type and types, belong to different requests
    // and must not be merged. A contractNo holding several codes is sent exactly as given,
    // including its closing comma.
    const std::pair<QByteArray, const char *> cases[] = {
        { fixture::written(ReqStockTick {
              .businType = 2, .contractNo = "000001_XSHG,399001_XSHE,", .isDelay = 1 }),
          R"({"businType":2,"contractNo":"000001_XSHG,399001_XSHE,","tickType":1,"isDelay":1})" },
        { fixture::written(ReqStockMarketIndex { .isDelay = 0 }),
          R"({"isDelay":0,"marketType":3})" },
        { fixture::written(
              ReqStockKLine { .businType = 5, .contractNo = "00700_XHKG", .klineType = 168 }),
          R"({"businType":5,"contractNo":"00700_XHKG","klineType":168,"limit":200,"isDelay":0})" },
        { fixture::written(
              ReqStockMinute { .businType = 6, .contractNo = "AAPL_XNAS", .isDelay = 1 }),
          R"({"businType":6,"contractNo":"AAPL_XNAS","isDelay":1})" },
        { fixture::written(ReqTradeTime { .id = "30001" }), R"({"type":3,"id":"30001"})" },
        { fixture::written(ReqAddOptional { .id = "1" }), R"({"types":3,"id":"1"})" },
        { fixture::written(ReqIsOptional { .id = "2" }), R"({"types":3,"id":"2"})" },
        { fixture::written(ReqDeleteOptional { .id = "3" }), R"({"types":3,"id":"3"})" },
        { fixture::written(ReqMessage { .start = 0, .size = 1, .state = 2 }),
          R"({"start":0,"size":1,"state":2})" },
        { fixture::written(ReqUpdateMessage { .id = "501,502,503", .state = 1 }),
          R"({"id":"501,502,503","state":1})" },
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(text, QByteArray(expected));
}

// The sample is compared byte for byte after a round trip, so key order and number form matter.
// Large whole values such as 21040000000 must come back with all their digits, not in exponent
// form. The bid side has two levels and the ask side one, which shows that the lists need not be
// equally long.
const char *kTick
    = R"({"ContractNo1":"600000_XSHG","TAPIDTSTAMP":"2026-12-14 10:15:30.000",)"
      R"("QOpeningPrice":10.4,"QLastPrice":10.52,"QHighPrice":10.6,"QLowPrice":10.3,)"
      R"("QTotalQty":12345600,"QTotalTurnover":129875712,"QAveragePrice":10.46,)"
      R"("QBidPrice":[10.51,10.5],"QBidQty":[2000,3000],"QAskPrice":[10.53],)"
      R"("QAskQty":[800],"QChangeRate":1.15,"QChangeValue":0.12,"QPreClosingPrice":10.4,)"
      R"("QTurnoverRatio":0.52,"QPeRate":12.3,"QDynPbRate":1.1,"QVolRatio":0.98,)"
      R"("QCirculationAmount":1000000000,"QTotalShares":2000000000,)"
      R"("QMarketValue":21040000000,"QMoneyType":"CNY","QEntrustRate":12.5,)"
      R"("QAmplitude":2.1,"QLimitUpPrice":11.44,"QLimitDownPrice":9.36})";

TEST(RespStockTick, FullSnapshotRoundTripsAndAMinimalOneDefaults)
{
    // In this reply code is a number, so it is written as a bare 0; other replies in these tests
    // carry it as "0".
    const QByteArray full
        = QByteArray(R"({"code":0,"msg":"success","count":1,"data":[)") + kTick + "]}";
    const auto r = fixture::read<RespStockTick>(full.constData());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->data.first().qBidQty, QList<qint64>({ 2000, 3000 }));
    // The total is held as a real number although it arrives whole, while the quantities in the
    // bid list above are 64-bit integers.
    EXPECT_EQ(r->data.first().qTotalQty, 12345600.0);
    EXPECT_EQ(fixture::written(*r), full);

    // ContractNo1 is enough for a valid row, and the refused replies below show that it cannot be
    // left out.
    const auto minimal = fixture::read<RespStockTick>(
        R"({"code":0,"msg":"","count":1,"data":[{"ContractNo1":"X"}]})");
    ASSERT_TRUE(minimal);
    const TickInfo &t = minimal->data.first();
    EXPECT_TRUE(t.qBidPrice.isEmpty());
    EXPECT_TRUE(t.qAskQty.isEmpty());
    EXPECT_EQ(t.tapidtstamp, "");
    // A missing last price reads as 0, so it can't be told from a price of zero. The six fields
    // checked next are left unset instead and keep that difference.
    EXPECT_EQ(t.qLastPrice, 0);
    EXPECT_FALSE(t.qTotalQty || t.qTotalTurnover || t.qTurnoverRatio || t.qVolRatio
                 || t.qEntrustRate || t.qAmplitude);

    // Each pair holds a reply and the path its error must name. The path goes down to a single
    // list element: 1.5 is not a whole quantity, so the error names data[0].QBidQty[0]. Prices are
    // not converted from text either, so "1" is refused.
    expectRefused<RespStockTick>({
        { R"({"code":"0","msg":"","count":0,"data":[]})", "code" },
        { R"({"code":0,"count":0,"data":[]})", "msg" },
        { R"({"code":0,"msg":"","data":[]})", "count" },
        { R"({"code":0,"msg":"","count":0})", "data" },
        { R"({"code":0,"msg":"","count":1,"data":[{"TAPIDTSTAMP":""}]})", "data[0].ContractNo1" },
        { R"({"code":0,"msg":"","count":1,"data":[{"ContractNo1":"X","QBidQty":[1.5]}]})",
          "data[0].QBidQty[0]" },
        { R"({"code":0,"msg":"","count":1,"data":[{"ContractNo1":"X","QLastPrice":"1"}]})",
          "data[0].QLastPrice" },
    });
}

TEST(RespStockMarketIndex, IntegersAreTakenAsReals)
{
    // The price 3391 and the change -2 arrive without a decimal part and must still be accepted
    // for real-valued fields.
    const auto r = fixture::read<RespStockMarketIndex>(
        R"({"code":0,"msg":"","data":{"indexInfos":[{"code":"000001_XSHG","lastPrice":3391,"changeValue":-2,"changeRate":0.58}]}})");
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->data.indexInfos.first().lastPrice, 3391.0);
    // The path grows with the depth of the fault: data when the object is gone, data.indexInfos
    // when the list is, and the row index plus key when a single value is.
    expectRefused<RespStockMarketIndex>({
        { R"({"code":0,"msg":""})", "data" },
        { R"({"code":0,"msg":"","data":{}})", "data.indexInfos" },
        { R"({"code":0,"msg":"","data":{"indexInfos":[{"code":"x","lastPrice":1,"changeValue":1}]}})",
          "data.indexInfos[0].changeRate" },
    });
}

// The two chart replies share one table because they read code alike: the number 0 and the text
// "0" both give "0", and a missing code gives the text "null". The last row also shows that msg
// may be left out.
TEST(RespStockKLine, CodeInAnyFormIsText)
{
    const struct
    {
        const char *json;
        const char *code;
    } cases[] = {
        { R"({"code":0,"data":[{"strkline":"10.5|10.6|5.2|10.3|10.4|123400|20261214150000"}],"msg":""})",
          "0" },
        { R"({"code":"0","data":[],"msg":"ok"})", "0" },
        { R"({"data":[]})", "null" },
    };
    for (const auto &c : cases) {
        // The reply is printed with the assertion because this loop sets no trace, and a failure
        // would otherwise not show which row it came from.
        const auto k = fixture::read<RespStockKLine>(c.json);
        ASSERT_TRUE(k) << c.json;
        EXPECT_EQ(k->code, c.code);
        const auto m = fixture::read<RespStockMinute>(c.json);
        ASSERT_TRUE(m) << c.json;
        EXPECT_EQ(m->code, c.code);
    }
    // Looseness about code does not reach the data: the list must be there, and each row needs its
    // strkline as text. The bar is kept as one packed text and is not split here.
    expectRefused<RespStockKLine>({ { R"({"code":0,"msg":""})", "data" },
                                    { R"({"code":0,"data":[{}]})", "data[0].strkline" } });
    expectRefused<RespStockMinute>(
        { { R"({"code":0,"data":[{"strkline":1}]})", "data[0].strkline" } });
}

TEST(RespSubStockMarket, ReadsOpenAndCarriesUserType)
{
    // The keys inside data come as userType and then open, and each is read by name into its own
    // field. A quoted "2" for open is refused below instead of being converted.
    const auto r = fixture::read<RespSubStockMarket>(
        R"({"code":"0","data":{"userType":1,"open":3},"msg":""})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->data.open, 3);
    EXPECT_EQ(r->data.userType, 1);
    expectRefused<RespSubStockMarket>({ { R"({"code":"0","msg":""})", "data" },
                                        { R"({"code":"0","data":{"open":"2"}})", "data.open" } });
}

// The entry is used in two ways: spliced into a reply that must come back unchanged, and parsed
// alone to have keys removed. Its modifyTime, 1765700030001, is beyond the 32-bit range and must
// survive digit for digit.
const char *kEntry
    = R"({"id":30001,"name":"浦发银行","code":"600000","innerCode":"600000_XSHG",)"
      R"("marketNo":"101","type":3,"lastPrice":10.52,"closePrice":10.4,"riseNum":0.12,)"
      R"("risePercent":1.15,"state":1,"modifyTime":1765700030001,"stockType":0})";

TEST(RespOptionalList, FractionalOrWholeClosePriceIsRead)
{
    const QByteArray json
        = QByteArray(R"({"code":"0","data":[{"type":3,"list":[)") + kEntry + R"(]}],"msg":""})";
    const auto r = fixture::read<RespOptionalList>(json.constData());
    ASSERT_TRUE(r);
    const OptionalInfo &e = r->data.first().list.first();
    EXPECT_DOUBLE_EQ(e.closePrice, 10.4);
    EXPECT_EQ(e.innerCode, "600000_XSHG");
    EXPECT_EQ(fixture::written(*r), json);
    // The copy keeps the first reply intact. The replacement must go on matching the price in
    // kEntry, because with no match the reply would stay fractional and still be read. The check
    // concerns reading alone: a closePrice of 10 must be accepted as 10.4 was.
    QByteArray whole = json;
    whole.replace(R"("closePrice":10.4)", R"("closePrice":10)");
    ASSERT_TRUE(fixture::read<RespOptionalList>(whole.constData()));
}

TEST(RespOptionalList, EveryEntryKeyIsRequired)
{
    // The list is written by hand and must follow kEntry: a new required key has to be added here
    // to be covered. A name that is not in the entry removes nothing, so the reply is accepted and
    // the test fails.
    const QStringList keys = { "id",    "name",       "code",       "innerCode", "marketNo",
                               "type",  "lastPrice",  "closePrice", "riseNum",   "risePercent",
                               "state", "modifyTime", "stockType" };
    for (const QString &key : keys) {
        SCOPED_TRACE(key.toStdString());
        // The entry is parsed again for each key, so exactly one key is absent at a time and the
        // error can have just one cause.
        QJsonObject entry = QJsonDocument::fromJson(kEntry).object();
        entry.remove(key);
        const QJsonObject reply {
            { "code", "0" },
            { "msg", "" },
            { "data",
              QJsonArray { QJsonObject { { "type", 3 }, { "list", QJsonArray { entry } } } } }
        };
        codec::Error error;
        // The reply is already a JSON object, so it goes straight to fromJson without a detour
        // through text. Removing name, for instance, must give data[0].list[0].name.
        EXPECT_FALSE(RespOptionalList::fromJson(reply, &error));
        EXPECT_EQ(error.path, "data[0].list[0]." + key);
    }
}

TEST(VersionResultData, EmptyObjectMeansUpToDate)
{
    // An empty object is a valid answer. Both flags become the text "0", versionNo the number 0,
    // and the two remaining texts are empty.
    const auto v = fixture::read<VersionResultData>("{}");
    ASSERT_TRUE(v);
    EXPECT_EQ(
        fixture::written(*v),
        QByteArray(
            R"({"hasNewVersion":"0","versionName":"","versionNo":0,"forceUpdate":"0","url":""})"));
    const char *full
        = R"({"hasNewVersion":"1","versionName":"2.3.0","versionNo":20300,"forceUpdate":"1","url":"http://x/u.zip"})";
    EXPECT_EQ(fixture::written(*fixture::read<VersionResultData>(full)), QByteArray(full));
    // The flags are texts and versionNo is a number, and neither is converted: a bare 1 is refused
    // for hasNewVersion and a quoted "1" for versionNo.
    expectRefused<VersionResultData>(
        { { R"({"hasNewVersion":1})", "hasNewVersion" }, { R"({"versionNo":"1"})", "versionNo" } });
}

TEST(RespMessage, NullListIsEmptyAndTheTickNeverTravels)
{
    // A null list counts as no messages here, whereas the deposit and funds replies refuse a null
    // data.
    const auto empty = fixture::read<RespMessage>(R"({"code":"0","data":null,"msg":""})");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->data.isEmpty());
    const char *json
        = R"({"code":"0","data":[{"id":501,"noticeName":"系统升级通知","noticeContent":"<p>x</p>",)"
          R"("createtime":"2026-12-10 09:00:00","isRead":0}],"msg":""})";
    // The reply is not const because the test marks a message in it before writing.
    auto r = fixture::read<RespMessage>(json);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->data.first().isSelected);
    // The mark is set so that the comparison proves something: the output must equal the reply as
    // it came, without any key for isSelected.
    r->data.first().isSelected = true;
    EXPECT_EQ(fixture::written(*r), QByteArray(json));
    // Both code and msg are required, and msg must be text. Inside a message, a missing isRead and
    // a quoted id are refused under the index of the row.
    expectRefused<RespMessage>({
        { R"({"data":[],"msg":""})", "code" },
        { R"({"code":"0","data":[]})", "msg" },
        { R"({"code":"0","msg":1})", "msg" },
        { R"({"code":"0","msg":"","data":[{"id":1,"noticeName":"a","noticeContent":"b","createtime":"c"}]})",
          "data[0].isRead" },
        { R"({"code":"0","msg":"","data":[{"id":"1","noticeName":"a","noticeContent":"b","createtime":"c","isRead":0}]})",
          "data[0].id" },
    });
}

} // namespace
