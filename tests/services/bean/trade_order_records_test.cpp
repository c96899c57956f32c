// Trading rules with their tick ladder, the algorithmic-order limits and the algorithmic order
// request.
#include <gtest/gtest.h>

#include "record_table.h"

#include "services/bean/algo_order_model.h"
#include "services/bean/min_change_model.h"
#include "services/bean/req_min_change.h"
#include "services/bean/resp_algo_time_configure.h"

namespace {

TEST(MinChangeModel, ReadsServerKeysAndWritesItsOwn)
{
    // Three keys are read under one spelling and written under another: handsnum becomes handsNum,
    // maxvalue becomes maxValue and marginRate becomes rate.
    const auto rule = recordtable::read<MinChangeModel>(
        R"({"configId":1,"currency":"HKD","handsnum":500,"minValue":500,"maxvalue":2000000,)"
        R"("maxNum":50000000,"stockType":1,"qifiState":0,"minUnitStr":"0,100000,0.01",)"
        R"("isTradeTime":1,"marginRate":0.3,"kynum":200})");
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->handsNum, 500);
    EXPECT_EQ(rule->maxValue, 2000000);
    EXPECT_DOUBLE_EQ(rule->rate, 0.3);
    // This is not a round trip. The written text has no marginRate key, so the same record could
    // not be read back from it.
    EXPECT_EQ(
        recordtable::written(*rule),
        QByteArray(R"({"configId":1,"currency":"HKD","handsNum":500,"maxNum":50000000,)"
                   R"("maxValue":2000000,"minValue":500,"qifiState":0,"stockType":1,)"
                   R"("minUnitStr":"0,100000,0.01","isTradeTime":1,"rate":0.3,"kynum":200})"));
}

TEST(MinChangeModel, DefaultsAndTheRequiredMarginRate)
{
    // The margin rate is the only key a rule cannot do without. It is given as the whole number 1,
    // which must be accepted for a fractional field.
    const auto rule = recordtable::read<MinChangeModel>(R"({"marginRate":1})");
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->handsNum, 100);
    EXPECT_EQ(rule->minValue, 100);
    EXPECT_EQ(rule->maxValue, 100000);
    EXPECT_EQ(rule->maxNum, 1000000);
    EXPECT_EQ(rule->stockType, 1);
    EXPECT_EQ(rule->currency, "CNY");
    EXPECT_EQ(rule->minUnitStr, "");
    EXPECT_DOUBLE_EQ(rule->rate, 1.0);

    const struct
    {
        const char *json;
        // The path uses the spelling of the key as read, such as handsnum, not the name of the
        // member. There is no index in front because the rule is the outermost object.
        const char *path;
    } broken[] = {
        { "{}", "marginRate" },
        { R"({"marginRate":null})", "marginRate" },
        { R"({"marginRate":"0.3"})", "marginRate" },
        // Read under the server's keys only.
        { R"({"rate":0.3})", "marginRate" },
        { R"({"marginRate":0.3,"handsnum":"100"})", "handsnum" },
        { R"({"marginRate":0.3,"maxvalue":10.5})", "maxvalue" },
        { R"({"marginRate":0.3,"minUnitStr":1})", "minUnitStr" },
    };
    for (const auto &b : broken) {
        SCOPED_TRACE(b.json);
        codec::Error error;
        // The three kinds of bad margin rate, absent, null and text, all report the same path. The
        // later cases give a valid rate, so their error can only come from the other key.
        EXPECT_FALSE(recordtable::read<MinChangeModel>(b.json, &error));
        EXPECT_EQ(error.path, b.path);
    }
}

TEST(MinChangeModel, TickLadder)
{
    // Segments are split by ";" and each holds a lower bound, an upper bound and a tick. A price
    // of 10.02 lies between 10 and 20 and gets 0.02, while 368.4 lies above the last bound of 100
    // and gets the last tick, 0.05.
    const char *hk = "0.01,0.25,0.001;0.25,0.5,0.005;0.5,10,0.01;10,20,0.02;20,100,0.05";
    // The tick is looked up in three steps: the first segment that contains the price, then the
    // tick of the last segment, then 0.01. With "0,1,0;1,5,0.002" and a price of 0.5 the first
    // segment matches but its tick is 0, so the last one gives 0.002. A trailing ";" makes the
    // last segment empty, so a price of 9 ends at 0.01.
    const struct
    {
        const char *ladder;
        double price;
        double tick;
    } cases[] = {
        { "0,1,0.001;1,5,0.002", 1, 0.001 }, // a shared bound: the first segment wins
        { "0,1,0.001;1,5,0.002", 3, 0.002 },
        { "0,1,0.001;1,5,0.002", 7, 0.002 }, // above every segment: the last tick
        { "0.5,1,0.001;1,5,0.002", 0.1, 0.002 }, // below every segment: the last tick
        { "0,1,0.001;1,5,0.002", 0, 0.001 }, // bounds included
        { "0,1,0.001;1,5,0.002", 5, 0.002 },
        { hk, 0.25, 0.001 },
        { hk, 0.3, 0.005 },
        { hk, 9.99, 0.01 },
        { hk, 10.02, 0.02 },
        { hk, 368.4, 0.05 },
        { "", 12.3, 0.01 }, // empty ladder
        { "0,10", 5, 0.01 }, // a segment of two parts
        { "0,10,0.05,1", 5, 0.01 }, // a segment of four parts
        { "0,1,0;1,5,0.002", 0.5, 0.002 }, // a matching tick of 0: the last tick
        { "0,1,0;1,5,0", 0.5, 0.01 }, // ... and when that is 0 too
        { "0,1,0.001;1,5,0.002;", 3, 0.002 }, // a trailing ";" leaves an empty last segment
        { "0,1,0.001;1,5,0.002;", 9, 0.01 },
        // Text that is not a number never throws: that segment does not match, a tick that
        // is not a number counts as none.
        { "a,1,0.001;1,5,0.002", 0.5, 0.002 },
        { "0,b,0.001;1,5,0.002", 0.5, 0.002 },
        { "0,1,x;1,5,0.002", 0.5, 0.002 },
        { "0,1,0.001;1,5,tick", 9, 0.01 },
        { "0,1,inf;1,5,nan", 0.5, 0.01 },
        { " 0 , 1 , 0.005 ", 0.5, 0.005 },
        { ";;;", 1, 0.01 },
    };
    for (const auto &c : cases) {
        // The price belongs in the trace because several cases share the same ladder and differ
        // only in price.
        SCOPED_TRACE(std::string(c.ladder) + " @ " + std::to_string(c.price));
        EXPECT_DOUBLE_EQ(MinChangeModel::getMinChangeResult(QString::fromUtf8(c.ladder), c.price),
                         c.tick);
    }
}

TEST(AlgoTimeRecords, LimitsAreNullableTextAndTheObjectIsRequired)
{
    // One limit is null and another, triggerNumLimit, is absent, and both must read as having no
    // value. The msg may be null here, which the position, order and pool replies do not allow.
    const char *json = R"({"code":"0","msg":null,"data":{"twaptime":"30","vwaptime":null,)"
                       R"("triggertime":"5","twapNumLimit":"10000","vwapNumLimit":"20000"}})";
    const auto reply = recordtable::read<RespAlgoTimeConfigure>(json);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, "0");
    EXPECT_FALSE(reply->msg.has_value());
    EXPECT_EQ(reply->data.twaptime, "30");
    EXPECT_FALSE(reply->data.vwaptime.has_value());
    EXPECT_FALSE(reply->data.triggerNumLimit.has_value());
    // The absent limit is written as an explicit null, so the output has one key more than the
    // input.
    EXPECT_EQ(recordtable::written(*reply),
              QByteArray(R"({"code":"0","msg":null,"data":{"twaptime":"30","vwaptime":null,)"
                         R"("triggertime":"5","twapNumLimit":"10000","vwapNumLimit":"20000",)"
                         R"("triggerNumLimit":null}})"));
    // The limits may be missing one by one, but the object around them may not, whether it is left
    // out or null.
    EXPECT_FALSE(recordtable::read<RespAlgoTimeConfigure>(R"({"code":"0","msg":""})"));
    EXPECT_FALSE(recordtable::read<RespAlgoTimeConfigure>(R"({"code":"0","msg":"","data":null})"));
    EXPECT_FALSE(
        recordtable::read<RespAlgoTimeConfigure>(R"({"code":"0","data":{"twaptime":30}})"));
}

TEST(AlgoOrderModel, WritesTheTenKeysWithNullTriggerOutsideTriggerOrders)
{
    // The values are matched to members by position, in the same order as the written keys. A
    // member inserted in the middle would shift the ones after it, and neighbours of the same type
    // would swap without a compile error.
    AlgoOrderModel twap { 1,   "10001", "10:30", "15:30",      2,
                          "1", "20000", 1,       std::nullopt, std::nullopt };
    EXPECT_EQ(recordtable::written(twap),
              QByteArray(R"({"algoType":1,"name":"10001","startTime":"10:30","endTime":"15:30",)"
                         R"("priceType":2,"price":"1","num":"20000","tradeType":1,"trigger":null,)"
                         R"("triggerPrice":null})"));
    // With both trigger values set, the last two keys carry text where the order above has null.
    // The price condition and its level are separate keys, and the level is quoted like the other
    // prices.
    AlgoOrderModel trigger { 3, "10001", "10:30", "15:30", 1, "368.4", "500", 2, ">=", "375" };
    EXPECT_TRUE(recordtable::written(trigger).endsWith(R"("trigger":">=","triggerPrice":"375"})"));
    EXPECT_EQ(recordtable::written(ReqMinChange { "10001" }), QByteArray(R"({"id":"10001"})"));
}

} // namespace
