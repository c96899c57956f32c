// Records of the positions, orders, deals, deal summary, lending pool and algorithmic-order
// list, read from hand-written replies.
#include <gtest/gtest.h>

#include "record_table.h"
#include "services/bean/req_stock_order_deal_list.h"
#include "services/bean/req_stock_order_hz_list.h"
#include "services/bean/req_stock_order_list.h"
#include "services/bean/req_trade_export.h"
#include "services/bean/resp_stock_order_deal_list.h"
#include "services/bean/resp_stock_order_list.h"
#include "services/bean/resp_stock_position_list.h"
#include "services/bean/resp_trade_pool_list.h"
#include "services/bean/stock_hz_info_model.h"
#include "services/bean/trade_algorithm_list.h"

namespace {

// The keys stand in the order the record writes them and the numbers in the form it writes them,
// because the full-row test compares the written bytes with this text. Reordering keys or
// respelling a number here breaks that test even though the JSON means the same.
const char *kPosition
    = R"({"no":"10001","contractNo":"00700","contractName":"长城科技","openType":1,)"
      R"("openTypeStr":"多","currentPrice":368.4,"rangeNum":0.5,"num":500,"currency":"HKD",)"
      R"("avgPrice":350.2,"holdCount":500,"holdYk":9100,"availableCount":400,"marketCode":"HK",)"
      R"("totalValue":184200,"stockId":10001,"type":1,"innerCode":"00700_XHKG","beginCount":500,)"
      R"("hkdTotalValue":175100,"stockType":1,"marginRate":0.3,"lastprice":362,)"
      R"("todaybuyvalue":0.25})";

// Of these keys only orderPrice and avgPrice may be null or absent. The order test relies on that
// when it lists the other 21 as required.
const char *kOrder
    = R"({"userId":7,"orderNo":7001,"contractNo":"00939","tradeFlag":2,"tradeFlagStr":"卖出",)"
      R"("priceType":1,"orderPrice":5.12,"avgPrice":5.1,"orderAmount":2000,"dealAmount":1000,)"
      R"("orderDate":"2026-12-14 10:02:40","contractName":"建设银行","currency":"HKD",)"
      R"("status":"3","statusStr":"部成","type":1,"typeStr":"限价单","marketType":5,)"
      R"("stockId":10002,"marketCode":"HK","innerCode":"00939_XHKG",)"
      R"("dModifyTime":"2026-12-14 10:03:00","businessType":1})";

// The deal test takes its list of required keys from this row, so a key added here is at once
// expected to be required.
const char *kDeal
    = R"({"dealNo":501,"contractNo":"AAPL","tradeFlag":1,"tradeFlagStr":"买入","tradeNums":10,)"
      R"("sxf":12.5,"tradePrice":189.25,"yk":0,"tradeTime":"2026-12-14 10:11:05",)"
      R"("contractName":"苹果公司","currency":"USD","marketCode":"NASDAQ","marketType":6,)"
      R"("stockId":20001,"innerCode":"AAPL_XNAS"})";

// The innercode key is the one the lending pool test removes; the other eight must be there.
const char *kPool
    = R"({"stockname":"长城科技","stockcode":"00700","stockid":10001,"currency":"HKD",)"
      R"("totalCredit":100000,"availableCredit":42000,"startdate":"2026-11-14",)"
      R"("enddate":"2027-02-12","innercode":"00700_XHKG"})";

TEST(StockPositionInfo, FullRowReadsEveryKeyAndWritesItBackInOrder)
{
    const auto p = recordtable::read<StockPositionInfo>(kPosition);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->no, "10001");
    EXPECT_EQ(p->openType, 1);
    EXPECT_DOUBLE_EQ(p->currentPrice, 368.4);
    EXPECT_DOUBLE_EQ(p->num, 500.0);
    EXPECT_EQ(p->availableCount, 400);
    EXPECT_DOUBLE_EQ(p->lastprice, 362.0);
    EXPECT_EQ(p->innerCode, "00700_XHKG");
    // Neither todayYk nor isSelected has a key in the row, so both show the value a freshly read
    // record starts with. The byte comparison below also proves that neither is written out.
    EXPECT_DOUBLE_EQ(p->todayYk, 0);
    EXPECT_FALSE(p->isSelected);
    // Comparing whole bytes catches a renamed, missing, extra or reordered key in one step, which
    // the single field checks above cannot do.
    EXPECT_EQ(recordtable::written(*p), QByteArray(kPosition));
}

TEST(StockPositionInfo, OptionalFiguresDefaultToZero)
{
    // These nine keys and the fifteen in the next test together make up the 24 keys of kPosition.
    // A key that changes from optional to required has to move from one list to the other.
    const QStringList optional { "currentPrice", "avgPrice",   "holdCount",
                                 "holdYk",       "totalValue", "hkdTotalValue",
                                 "marginRate",   "lastprice",  "todaybuyvalue" };
    const auto p = recordtable::read<StockPositionInfo>(recordtable::without(kPosition, optional));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->holdCount, 0);
    EXPECT_DOUBLE_EQ(p->hkdTotalValue, 0);
    EXPECT_DOUBLE_EQ(p->avgPrice, 0);
    EXPECT_DOUBLE_EQ(p->todaybuyvalue, 0);
}

TEST(StockPositionInfo, RequiredKeysAreRefused)
{
    // The figures a position can do without are left out of this list. The price step rangeNum and
    // the counts num, availableCount and beginCount are in it, so a row lacking one of them is
    // refused instead of being read as zero.
    recordtable::expectRequired<StockPositionInfo>(
        kPosition,
        { "no", "contractNo", "contractName", "openType", "openTypeStr", "rangeNum", "num",
          "currency", "availableCount", "marketCode", "stockId", "type", "innerCode", "beginCount",
          "stockType" });
    // A fraction where a whole number is required.
    auto json = recordtable::object(kPosition);
    // The insert replaces the 400 of the fixture and leaves the other keys valid, so the refusal
    // can only come from the fraction: 1.5 is neither rounded nor cut to 1.
    json.insert("availableCount", 1.5);
    EXPECT_FALSE(codec::read<StockPositionInfo>(json));
}

TEST(StockOrderListInfo, ReadsRowsWithNullPricesAsZero)
{
    const auto o = recordtable::read<StockOrderListInfo>(kOrder);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->orderNo, 7001);
    EXPECT_EQ(o->status, "3");
    EXPECT_FALSE(o->isSelected);
    // The row holds no isSelected key, so this match also shows that the selection mark stays out
    // of the written text.
    EXPECT_EQ(recordtable::written(*o), QByteArray(kOrder));

    // The two prices go missing in different ways, one as an explicit null and one as an absent
    // key, and both must read as 0.0.
    auto json = recordtable::object(kOrder);
    // A default-constructed QJsonValue is a JSON null, so the key stays in the object with a null
    // value. An undefined value would remove the key and repeat the case of the next line.
    json.insert("orderPrice", QJsonValue());
    json.remove("avgPrice");
    const auto nulls = codec::read<StockOrderListInfo>(json);
    ASSERT_TRUE(nulls);
    EXPECT_DOUBLE_EQ(nulls->orderPrice, 0.0);
    EXPECT_DOUBLE_EQ(nulls->avgPrice, 0.0);

    // The two prices are missing from this list on purpose, since the step above has just read a
    // row without them.
    recordtable::expectRequired<StockOrderListInfo>(
        kOrder,
        { "userId",      "orderNo",     "contractNo",  "tradeFlag",    "tradeFlagStr", "priceType",
          "orderAmount", "dealAmount",  "orderDate",   "contractName", "currency",     "status",
          "statusStr",   "type",        "typeStr",     "marketType",   "stockId",      "marketCode",
          "innerCode",   "dModifyTime", "businessType" });
}

TEST(StockOrderDealInfo, EveryKeyIsRequiredAndWrittenUnderItsName)
{
    const auto d = recordtable::read<StockOrderDealInfo>(kDeal);
    ASSERT_TRUE(d);
    EXPECT_DOUBLE_EQ(d->sxf, 12.5);
    EXPECT_EQ(recordtable::written(*d), QByteArray(kDeal));
    EXPECT_TRUE(recordtable::written(*d).contains(R"("currency":"USD")"));
    EXPECT_TRUE(recordtable::written(*d).contains(R"("tradeFlagStr":"买入")"));
    // The keys come from the fixture itself, so no second list has to be kept in step with it.
    recordtable::expectRequired<StockOrderDealInfo>(kDeal, recordtable::object(kDeal).keys());
}

TEST(StockHzInfoModel, ValuesAreKeptAsText)
{
    // Each case pairs a reply row with the text expected after reading and writing it. The two
    // differ wherever a number turns into text, as with "num":1000, which is written as
    // "num":"1000", so this record does not give back its input byte for byte.
    const struct
    {
        const char *json;
        // Absent keys fall into two groups. The five plain texts cny, code, date, name and
        // innerCode become empty, while commodityid, marketCode, money, num, price, tradeType and
        // yk become the four letters null inside quotes, not a JSON null. Code that shows or
        // parses these values has to expect that word.
        const char *written;
    } cases[] = {
        // Numbers become their decimal text; texts stay.
        { R"({"cny":"HKD","code":"00939","commodityid":10002,"marketCode":"HK","date":"2026-12-14",)"
          R"("money":12.5,"name":"建设银行","num":1000,"price":"5.12","tradeType":2,)"
          R"("tradeTypeName":"卖出","yk":-3.25,"innerCode":"00939_XHKG"})",
          R"({"cny":"HKD","code":"00939","commodityid":"10002","marketCode":"HK","date":"2026-12-14",)"
          R"("money":"12.5","name":"建设银行","num":"1000","price":"5.12","tradeType":"2",)"
          R"("tradeTypeName":"卖出","yk":"-3.25","innerCode":"00939_XHKG"})" },
        // Absent: texts empty, text forms "null".
        { R"({"tradeTypeName":"买入"})",
          R"({"cny":"","code":"","commodityid":"null","marketCode":"null","date":"","money":"null",)"
          R"("name":"","num":"null","price":"null","tradeType":"null","tradeTypeName":"买入",)"
          R"("yk":"null","innerCode":""})" },
        // Null counts as absent.
        { R"({"name":null,"num":null,"tradeTypeName":"买入"})",
          R"({"cny":"","code":"","commodityid":"null","marketCode":"null","date":"","money":"null",)"
          R"("name":"","num":"null","price":"null","tradeType":"null","tradeTypeName":"买入",)"
          R"("yk":"null","innerCode":""})" },
    };
    for (const auto &c : cases) {
        // The trace adds the input row to a failure message, since the line number alone is the
        // same for every case.
        SCOPED_TRACE(c.json);
        const auto row = recordtable::read<StockHzInfoModel>(c.json);
        ASSERT_TRUE(row);
        EXPECT_EQ(recordtable::written(*row), QByteArray(c.written));
    }
    // A row without tradeTypeName is refused, which is why even the shortest cases above carry it.
    EXPECT_FALSE(recordtable::read<StockHzInfoModel>(R"({"name":"x"})"));
    // The plain texts do not convert numbers: 5 is refused for name, although num accepts 1000 and
    // keeps it as "1000".
    EXPECT_FALSE(recordtable::read<StockHzInfoModel>(R"({"tradeTypeName":"买入","name":5})"));
    // The same holds for cny, so a wrong type here makes the row unreadable and does not fall back
    // to the empty text.
    EXPECT_FALSE(recordtable::read<StockHzInfoModel>(R"({"tradeTypeName":"买入","cny":1})"));
}

TEST(TradePoolList, InnerCodeIsOptional)
{
    const auto row = recordtable::read<TradePoolList>(kPool);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->availableCredit, 42000);
    EXPECT_EQ(recordtable::written(*row), QByteArray(kPool));
    // Only the one key is taken out, so a failed read would point at innercode being treated as
    // required.
    const auto bare
        = recordtable::read<TradePoolList>(recordtable::without(kPool, { "innercode" }));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->innercode, "");
    EXPECT_FALSE(bare->isSelected);
    recordtable::expectRequired<TradePoolList>(kPool,
                                               { "stockname", "stockcode", "stockid", "currency",
                                                 "totalCredit", "availableCredit", "startdate",
                                                 "enddate" });
}

TEST(ListReplies, OneBadRowOrAnUntypedEnvelopeMakesTheReplyUnreadable)
{
    // The envelope is built around the fixture with its keys in the order code, data, msg, because
    // the reply is later compared with its own written bytes.
    const QByteArray good = QByteArray(R"({"code":"0","data":[)") + kPosition + R"(],"msg":"ok"})";
    const auto reply = recordtable::read<RespStockPositionList>(good.constData());
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->data.size(), 1);
    EXPECT_EQ(recordtable::written(*reply), good);

    // The first row is complete and the second lacks rangeNum, so the test can tell whether the
    // error names the right row.
    const QByteArray badRow = QByteArray(R"({"code":"0","data":[)") + kPosition + ","
        + recordtable::without(kPosition, { "rangeNum" }) + R"(],"msg":""})";
    codec::Error error;
    EXPECT_FALSE(recordtable::read<RespStockPositionList>(badRow.constData(), &error));
    // The path joins the envelope key, the row index counted from zero and the key inside the row,
    // so index 1 means the second row.
    EXPECT_EQ(error.path, "data[1].rangeNum");

    // Each envelope breaks one rule and keeps the rest valid: a code that is a number, a msg that
    // is null, a data key that is absent, and a data value that is an object. An empty list would
    // be fine, so none of the refusals comes from having no rows.
    for (const char *json :
         { R"({"code":0,"data":[],"msg":""})", R"({"code":"0","data":[],"msg":null})",
           R"({"code":"0","msg":""})", R"({"code":"0","data":{},"msg":""})" }) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(recordtable::read<RespStockOrderList>(json));
        EXPECT_FALSE(recordtable::read<RespTradePoolList>(json));
    }
    // A deals reply without its list is an empty list; one whose list is not a list is not.
    EXPECT_TRUE(recordtable::read<RespStockOrderDealList>(R"({"code":"0","msg":""})"));
    // Only the absence of the list is forgiven for deals; an object in its place is still a type
    // error.
    EXPECT_FALSE(recordtable::read<RespStockOrderDealList>(R"({"code":"0","data":{},"msg":""})"));
    // The order, deal and pool fixtures are wrapped in turn, so the refusals above are known to
    // come from the broken envelopes and not from reply types that refuse everything.
    const QByteArray orders = QByteArray(R"({"code":"0","data":[)") + kOrder + R"(],"msg":""})";
    EXPECT_TRUE(recordtable::read<RespStockOrderList>(orders.constData()));
    const QByteArray deals = QByteArray(R"({"code":"0","data":[)") + kDeal + R"(],"msg":""})";
    EXPECT_TRUE(recordtable::read<RespStockOrderDealList>(deals.constData()));
    const QByteArray pool = QByteArray(R"({"code":"0","data":[)") + kPool + R"(],"msg":""})";
    EXPECT_TRUE(recordtable::read<RespTradePoolList>(pool.constData()));
}

TEST(OrderRequests, WriteEveryKeyInOrderWithNullForUnset)
{
    // Fields left unset are written as null and not dropped, so the request always carries the
    // same six keys in the same order.
    ReqStockOrderList today;
    today.cancel = 1;
    today.type = 1;
    EXPECT_EQ(recordtable::written(today),
              QByteArray(R"({"cancel":1,"type":1,"startDate":null,"endDate":null,)"
                         R"("codeOrname":null,"algoId":null})"));
    ReqStockOrderList records;
    records.cancel = 1;
    records.type = 2;
    records.startDate = "2026-11-15";
    records.endDate = "2026-12-14";
    records.codeOrname = "长城";
    EXPECT_EQ(recordtable::written(records),
              QByteArray(R"({"cancel":1,"type":2,"startDate":"2026-11-15","endDate":"2026-12-14",)"
                         R"("codeOrname":"长城","algoId":null})"));
    // The copy keeps cancel and type from the first request, so only algoId differs. Checking the
    // end of the text is enough, because algoId is the last key, and it must be a bare number
    // without quotes.
    ReqStockOrderList children = today;
    children.algoId = 70017001;
    EXPECT_TRUE(recordtable::written(children).endsWith(R"("algoId":70017001})"));

    ReqStockOrderDealList deals;
    deals.startDate = "2026-12-01";
    EXPECT_EQ(recordtable::written(deals),
              QByteArray(R"({"startDate":"2026-12-01","endDate":null,"codeOrname":null})"));
    // This request names its range startTime and endTime, where the two above use startDate and
    // endDate, and its userid is text, hence the quotes around 7.
    ReqStockOrderHzList summary;
    summary.userid = "7";
    EXPECT_EQ(recordtable::written(summary),
              QByteArray(R"({"startTime":null,"endTime":null,"codeOrname":null,"userid":"7"})"));
    // The key here is codeOrName with a capital N, unlike codeOrname in the other requests, and
    // the range is dateStart and dateEnd. The spellings must not be unified.
    ReqTradeExport exportLink;
    exportLink.codeOrName = "AAPL";
    EXPECT_EQ(recordtable::written(exportLink),
              QByteArray(R"({"dateStart":null,"dateEnd":null,"codeOrName":"AAPL","userid":null})"));
}

TEST(TradeAlgorithmList, RowsMayLackAnyKey)
{
    // The second row is an empty object, so one reply covers both a row with every key and a row
    // with none.
    const char *full
        = R"({"code":"0","data":[{"id":70017001,"uid":7001,"algoName":"Trigger","name":"长城科技",)"
          R"("code":"00700","innerCode":"00700_XHKG","price":"368.40","num":"20000","tradeType":1,)"
          R"("tradeTypeName":"买","startTime":"2026-12-14 10:30:00","endTime":"2026-12-14 15:30:00",)"
          R"("weiTuoRate":"40%","cengJiaoRate":"25%","status":"1","statusName":"执行中",)"
          R"("priceTypeName":"限价","createTime":"2026-12-14 10:30:00","mark":"",)"
          R"("trigger_condition":">=","trigger_price":"375.77"},{}],"msg":"ok"})";
    const auto list = recordtable::read<TradeAlgorithmList>(full);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->data.size(), 2);
    EXPECT_EQ(list->data[0].uid, 7001);
    EXPECT_EQ(list->data[0].trigger_price, "375.77");
    EXPECT_FALSE(list->data[1].id.has_value());
    // Unlike id, innerCode is plain text and not an optional value, so its absence reads as empty
    // and it is the one key of the bare row written as "" instead of null.
    EXPECT_EQ(list->data[1].innerCode, "");
    EXPECT_FALSE(list->data[1].isSelected);
    EXPECT_EQ(recordtable::written(list->data[1]),
              QByteArray(R"({"id":null,"uid":null,"algoName":null,"name":null,"code":null,)"
                         R"("innerCode":"","price":null,"num":null,"tradeType":null,)"
                         R"("tradeTypeName":null,"startTime":null,"endTime":null,)"
                         R"("weiTuoRate":null,"cengJiaoRate":null,"status":null,)"
                         R"("statusName":null,"priceTypeName":null,"createTime":null,)"
                         R"("mark":null,"trigger_condition":null,"trigger_price":null})"));
    // The full row returns unchanged, but the bare {} comes back with all its keys spelled out.
    // The expected text is therefore the input with that one row exchanged for its written form.
    EXPECT_EQ(recordtable::written(*list),
              QByteArray(full).replace(
                  R"(,{}])", QByteArray(",") + recordtable::written(list->data[1]) + "]"));

    // A null list counts as no orders, while the envelope stays strict: a numeric code or a
    // missing msg below is refused.
    const auto empty
        = recordtable::read<TradeAlgorithmList>(R"({"code":"0","data":null,"msg":""})");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->data.isEmpty());
    EXPECT_FALSE(recordtable::read<TradeAlgorithmList>(R"({"code":0,"data":[],"msg":""})"));
    EXPECT_FALSE(recordtable::read<TradeAlgorithmList>(R"({"code":"0","data":[]})"));
    // A row may lack its id but may not carry one of the wrong type, and one such row makes the
    // whole reply unreadable.
    EXPECT_FALSE(
        recordtable::read<TradeAlgorithmList>(R"({"code":"0","data":[{"id":"7"}],"msg":""})"));
}

} // namespace
