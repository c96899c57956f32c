/*
 * Checks the time arithmetic and slice limits of algorithmic orders, and the JSON such an order is
 * written as. The fixture holds one AlgoTool under a fixed clock, and the tests feed it local
 * times of one day, 2024-03-05. Seconds between two times lead to a number of child orders, and
 * that number times a per-type limit gives the largest quantity accepted, so a change in the
 * session arithmetic also moves the slice tests. The model test at the end needs neither clock nor
 * tool.
 */
#include <gtest/gtest.h>

#include "pages/trade/algo/tool/algo_dialog_model.h"
#include "pages/trade/algo/tool/algo_tool.h"
#include "order_test_support.h"
#include "services/bean/algo_order_model.h"
#include "services/bean/algo_time_info.h"

using ordertest::today;

namespace {

class AlgoToolTest : public testing::Test
{
protected:
    // Runs once before the first test, because the expected strings are local wall-clock times.
    static void SetUpTestSuite() { ordertest::pinTimeZone(); }
    // Declared before the tool, so the clock is already fixed when the tool is constructed.
    ordertest::FixedClock clock { today(10, 0) };
    AlgoTool tool;

    // Goes through the tool's own dateString, so the window tests pass times in the format the
    // tool itself produces, such as "2024-03-05 09:31".
    QString at(int h, int m) const { return tool.dateString(today(h, m)); }
};

struct WindowCase
{
    qint64 market;
    QDateTime now;
    QString start;
    QString end;
};

TEST_F(AlgoToolTest, ProposedWindowFollowsTheSessionOfTheMarket)
{
    // Inside the session the start is now plus three minutes with the seconds dropped: 10:20:59
    // becomes 10:23:59 and then 10:23. Before the open it is one minute past the opening, and once
    // the end is reached it equals the end. The start may still land in the break, as 11:29:10
    // gives 11:32.
    const WindowCase cases[] = {
        { 3, today(8, 15), "09:31", "14:55" },           { 3, today(10, 20, 59), "10:23", "14:55" },
        { 3, today(10, 58, 40), "11:01", "14:55" },      { 3, today(11, 29, 10), "11:32", "14:55" },
        { 3, today(11, 30), "13:01", "14:55" },          { 3, today(12, 59, 58), "13:01", "14:55" },
        { 3, today(12, 59, 59, 500), "13:02", "14:55" }, // under a second before 13:00
        { 3, today(13, 0), "13:03", "14:55" },           { 3, today(14, 52), "14:55", "14:55" },
        { 3, today(14, 53), "14:56", "14:55" }, // start not clamped to the end
        { 3, today(14, 54, 59, 500), "14:55", "14:55" }, { 3, today(16, 0), "14:55", "14:55" },
        { 1, today(8, 59, 59, 500), "09:02", "15:55" },  { 1, today(8, 59), "09:01", "15:55" },
        { 2, today(12, 10), "12:13", "15:55" }, // no lunch break
        { 1, today(15, 54), "15:57", "15:55" },          { 1, today(15, 55), "15:55", "15:55" },
        { 1, today(23, 58), "15:55", "15:55" },
    };
    for (const auto &c : cases) {
        // onInitTimeArea takes only the market, so the moment has to be set through the clock
        // before each call.
        clock.set(c.now);
        const QStringList area = tool.onInitTimeArea(c.market);
        ASSERT_EQ(area.size(), 2);
        EXPECT_EQ(area, QStringList({ "2024-03-05 " + c.start, "2024-03-05 " + c.end }))
            << "market " << c.market << " at " << c.now.toString("HH:mm:ss.zzz").toStdString();
    }
}

TEST_F(AlgoToolTest, AShareWindowLeavesOutTheLunchBreak)
{
    // Expected values count only 09:30 to 11:30 and 13:00 onwards. From 11:00 to 13:30 that is
    // 1,800 s before the break and 1,800 s after it, 3,600 in all.
    struct Case
    {
        int sh, sm, eh, em;
        qint64 seconds;
    } cases[] = {
        { 9, 31, 14, 55, 14040 }, // case 3: 7,140 + 6,900
        { 11, 0, 13, 30, 3600 }, // case 3
        { 10, 0, 11, 0, 3600 }, // case 1
        { 10, 0, 12, 0, 5400 }, // case 2
        { 11, 45, 12, 30, 0 }, // case 4
        { 11, 45, 10, 0, 0 }, // start in the break, end before it
        { 11, 45, 14, 0, 3600 }, // case 5
        { 13, 30, 14, 30, 3600 }, // case 6
        { 14, 30, 13, 30, -3600 }, // case 6, end first
    };
    for (const auto &c : cases)
        EXPECT_EQ(tool.aShareSeconds(today(c.sh, c.sm), today(c.eh, c.em)), c.seconds)
            << c.sh << ":" << c.sm << " to " << c.eh << ":" << c.em;
    // Seconds are dropped: 10:00:59 to 10:01:01 is one whole minute.
    EXPECT_EQ(tool.aShareSeconds(today(10, 0, 59), today(10, 1, 1)), 60);
}

TEST_F(AlgoToolTest, SliceCheckComparesTheChildOrderWithTheLimit)
{
    const std::optional<AlgoTimeInfo> none;
    // Hong Kong TWAP 09:01 to 15:55: 24,840 s, 1,242 child orders of at most 30,000.
    EXPECT_TRUE(tool.getTWapSubOrdersNum(none, at(15, 55), at(9, 1), 1, 37260000, 1));
    // One share over the limit: 37,260,001 / 1,242 is just above 30,000, so an integer division
    // would round it down and wrongly accept it. The arguments take the end before the start.
    EXPECT_FALSE(tool.getTWapSubOrdersNum(none, at(15, 55), at(9, 1), 1, 37260001, 1));
    // A-share 09:31 to 14:55: 14,040 s, 702 child orders.
    EXPECT_TRUE(tool.getTWapSubOrdersNum(none, at(14, 55), at(9, 31), 3, 21060000, 2));
    // 14,040 s at 20 s each is 702 slices, and 702 times 30,000 is 21,060,000, so this is again
    // one share too many.
    EXPECT_FALSE(tool.getTWapSubOrdersNum(none, at(14, 55), at(9, 31), 3, 21060001, 2));
    // No continuous trading, or an end before the start: never refused here.
    EXPECT_TRUE(tool.getTWapSubOrdersNum(none, at(12, 30), at(11, 45), 3, 999999999, 1));
    EXPECT_TRUE(tool.getTWapSubOrdersNum(none, at(10, 0), at(11, 0), 1, 999999999, 1));
    // Trigger: one slice whatever the window; "triggertime" is never read.
    AlgoTimeInfo trigger;
    trigger.triggertime = "1000";
    // Both markets run with and without server limits. The window in the lunch break would give
    // market 3 no seconds at all, yet the single slice is still held to 300,000.
    for (const auto &info : { none, std::optional<AlgoTimeInfo>(trigger) })
        for (qint64 market : { 1, 3 }) {
            EXPECT_TRUE(tool.getTWapSubOrdersNum(info, at(12, 30), at(11, 45), market, 300000, 3));
            EXPECT_FALSE(tool.getTWapSubOrdersNum(info, at(15, 0), at(9, 40), market, 300001, 3));
        }
}

TEST_F(AlgoToolTest, ServerLimitsApplyPerTypeAndBadValuesFallBack)
{
    // Only the two VWAP values are set; 10 child orders of at most 100 make 1,000 the largest
    // quantity accepted for type 2.
    AlgoTimeInfo vwapOnly;
    vwapOnly.vwapNumLimit = "100";
    vwapOnly.vwaptime = "60";
    // 10:00 to 10:10 in Hong Kong: 600 s; VWAP at 60 s gives 10 child orders.
    EXPECT_TRUE(tool.getTWapSubOrdersNum(vwapOnly, at(10, 10), at(10, 0), 1, 1000, 2));
    EXPECT_FALSE(tool.getTWapSubOrdersNum(vwapOnly, at(10, 10), at(10, 0), 1, 1001, 2));
    // TWAP keeps its defaults: 30 child orders of 30,000.
    EXPECT_TRUE(tool.getTWapSubOrdersNum(vwapOnly, at(10, 10), at(10, 0), 1, 900000, 1));
    EXPECT_FALSE(tool.getTWapSubOrdersNum(vwapOnly, at(10, 10), at(10, 0), 1, 900001, 1));

    // Text, zero, a negative, a fraction and an empty string each have to fall back to the
    // default, as a zero interval could not serve as a divisor.
    AlgoTimeInfo bad;
    bad.twapNumLimit = "abc";
    bad.twaptime = "0";
    bad.vwapNumLimit = "-5";
    bad.vwaptime = "2.5";
    bad.triggerNumLimit = "";
    EXPECT_EQ(AlgoTool::subOrderLimit(bad, 1), 30000);
    EXPECT_EQ(AlgoTool::subOrderInterval(bad, 1), 20);
    EXPECT_EQ(AlgoTool::subOrderLimit(bad, 2), 30000);
    EXPECT_EQ(AlgoTool::subOrderInterval(bad, 2), 20);
    EXPECT_EQ(AlgoTool::subOrderLimit(bad, 3), 300000);
    // A type outside 1 to 3 without server limits gets the 30,000 default too.
    EXPECT_EQ(AlgoTool::subOrderLimit(std::nullopt, 7), 30000);
    AlgoTimeInfo good;
    // Spaces around a number are tolerated, so this value counts as configured.
    good.triggerNumLimit = " 5000 ";
    EXPECT_EQ(AlgoTool::subOrderLimit(good, 3), 5000);
}

TEST_F(AlgoToolTest, TimeComparisonTruncatesToWholeSeconds)
{
    // The difference is truncated, not each time: 600 ms becomes 0 s. Cutting both times to
    // seconds first would make this pair equal to the next one, which is a full second apart and
    // fails.
    EXPECT_TRUE(tool.differenceTime(today(10, 0, 0, 400), today(10, 0, 1)));
    EXPECT_FALSE(tool.differenceTime(today(10, 0, 0), today(10, 0, 1)));
    EXPECT_EQ(tool.getTimeSeconds(today(10, 0, 1, 900), today(10, 0)), 1);
    // Truncation goes towards zero, so -1.9 s gives -1 and not -2.
    EXPECT_EQ(tool.getTimeSeconds(today(10, 0), today(10, 0, 1, 900)), -1);

    // Both times lie in the lunch break, which leaves no trading second between them. The next
    // pair reaches 13:01 and so has one minute.
    EXPECT_FALSE(tool.canContinueOrder(today(12, 0), today(11, 40)));
    EXPECT_TRUE(tool.canContinueOrder(today(13, 1), today(12, 10)));
    EXPECT_FALSE(tool.canContinueOrder(today(10, 0), today(10, 0)));
    EXPECT_TRUE(tool.canContinueOrder(today(10, 0), today(10, 5)));

    EXPECT_EQ(tool.dateString(today(9, 5, 59)), "2024-03-05 09:05");
    EXPECT_EQ(tool.formatTime("2024-03-05 14:55"), "14:55");
}

TEST(AlgoOrderModel, WritesItsTenKeysInOrderWithAbsentValuesAsNull)
{
    AlgoOrderModel twap;
    twap.algoType = 1;
    twap.name = "700";
    twap.startTime = "2024-03-05 09:31";
    twap.endTime = "2024-03-05 14:55";
    twap.priceType = 1;
    twap.price = "321.400";
    // The quantity field shows grouped digits; the separator has to go before the value reaches
    // the model.
    twap.num = QString("12,000").remove(',');
    twap.tradeType = 1;
    // Compares exact bytes, so key order, compact spacing and the explicit nulls of the unset
    // trigger fields all count.
    EXPECT_EQ(twap.toJson().toJson(),
              QByteArray(R"({"algoType":1,"name":"700","startTime":"2024-03-05 09:31",)"
                         R"("endTime":"2024-03-05 14:55","priceType":1,"price":"321.400",)"
                         R"("num":"12000","tradeType":1,"trigger":null,"triggerPrice":null})"));

    // Starts from a copy, so name, times and quantity stay as above and only the trigger-specific
    // fields change.
    AlgoOrderModel trigger = twap;
    trigger.algoType = 3;
    trigger.priceType = 2;
    trigger.price = "2";
    trigger.tradeType = 2;
    trigger.trigger = ">=";
    trigger.triggerPrice = "320";
    const QByteArray json = trigger.toJson().toJson();
    EXPECT_TRUE(json.contains(R"("priceType":2,"price":"2")")) << json.toStdString();
    EXPECT_TRUE(json.contains(R"("tradeType":2,"trigger":">=","triggerPrice":"320"})"));

    AlgoDialogModel dialog;
    dialog.algoType = 3;
    EXPECT_TRUE(dialog.isTrigger());
    dialog.algoType = 1;
    EXPECT_FALSE(dialog.isTrigger());
}

} // namespace
