// Reading the server's bar records and minute payloads.
#include <gtest/gtest.h>

#include "chart_test_support.h"
#include "kline_chart/zk_data_util.h"

namespace {

class ChartFormats : public testing::Test
{
protected:
    // Runs once, before the first test of the suite. The records hold local times as text, and the
    // tests compare the parsed milliseconds with those of jan5.
    static void SetUpTestSuite() { charttest::pinTimeZone(); }
};

TEST_F(ChartFormats, BarRecordReadsEveryFieldAndIgnoresExtraOnes)
{
    // The field order is close, high, auxiliary value, low, open, volume, time, so the open comes
    // after the close. The prices all differ, which makes a swapped pair of fields show up.
    for (const QString &text : {QStringLiteral("10.5|10.8|0|10.1|10.2|1500|20240105103000"),
             QStringLiteral("10.5|10.8|0|10.1|10.2|1500|20240105103000|extra|9")}) {
        SCOPED_TRACE(text.toStdString());
        const auto bar = ZkDataUtil::parseKLineStr(text);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->close, 10.5);
        EXPECT_EQ(bar->high, 10.8);
        EXPECT_EQ(bar->auxValue, 0.0);
        EXPECT_EQ(bar->low, 10.1);
        EXPECT_EQ(bar->open, 10.2);
        EXPECT_EQ(bar->volume, 1500);
        EXPECT_EQ(bar->timeStr, QStringLiteral("20240105103000"));
        EXPECT_EQ(bar->time, charttest::jan5(10, 30));
        // Parsing leaves the indicators at zero; ZkDataUtil::calculate fills them in a separate
        // step.
        EXPECT_EQ(bar->ma5, 0.0);
        EXPECT_EQ(bar->k, 0.0);
    }
}

TEST_F(ChartFormats, UnreadableNumbersReadAsZero)
{
    struct Case
    {
        const char *record;
        double close;
        double high;
        qint64 volume;
    };
    // Text that is no number gives 0 and keeps the record. Prices accept exponents, a plus sign
    // and surrounding spaces, while the volume must be a plain integer: " 42 " gives 42, but
    // "1500.0", "1e3" and "12x" give 0.
    const Case cases[] = {
        {"abc|10.8|0|10.1|10.2|1500.0|20240105103000", 0.0, 10.8, 0},
        {"x1|-|0|10.1|10.2|1e3|20240105103000", 0.0, 0.0, 0},
        {"|  7.25 |0|10.1|10.2| 42 |20240105103000", 0.0, 7.25, 42},
        {"1e1|+3|0|10.1|10.2|12x|20240105103000", 10.0, 3.0, 0},
        // The largest price and volume still taken.
        {"1e9|1e9|0|0|0|1000000000000000|20240105103000", 1e9, 1e9, 1'000'000'000'000'000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record);
        const auto bar = ZkDataUtil::parseKLineStr(QString::fromLatin1(c.record));
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->close, c.close);
        EXPECT_EQ(bar->high, c.high);
        EXPECT_EQ(bar->volume, c.volume);
    }
}

TEST_F(ChartFormats, BarRecordWithShortFieldsOrBadTimeIsRejected)
{
    // The time needs exactly 14 digits that form a real moment. The cases cover a missing field,
    // 13 and 15 digits, a letter O, 31 February, hour 24 and minute 60. The versions with a
    // leading space or plus sign are 14 characters long, so a length check alone would let them
    // through.
    for (const char *record : {"10.5|10.8|0|10.1|10.2|1500", "", "10.5",
             "10.5|10.8|0|10.1|10.2|1500|2024010510300", "10.5|10.8|0|10.1|10.2|1500|202401051030000",
             "10.5|10.8|0|10.1|10.2|1500|2024O105103000", "10.5|10.8|0|10.1|10.2|1500|20240231103000",
             "10.5|10.8|0|10.1|10.2|1500|20240105243000", "10.5|10.8|0|10.1|10.2|1500|20240105106000",
             "10.5|10.8|0|10.1|10.2|1500| 0240105103000", "10.5|10.8|0|10.1|10.2|1500|+2024010510300",
             "10.5|10.8|0|10.1|10.2|1500|"}) {
        SCOPED_TRACE(record);
        EXPECT_FALSE(ZkDataUtil::parseKLineStr(QString::fromLatin1(record)));
    }
}

TEST_F(ChartFormats, NumbersNoPriceOrVolumeCanBeRejectTheRecordAndTheReply)
{
    // Not finite, negative, or past any exchange's range, in each price field and the volume.
    for (const char *record :
         { "1e308|10.8|0|10.1|10.2|1500|20240105103000", "10.5|nan|0|10.1|10.2|1500|20240105103000",
           "10.5|10.8|0|inf|10.2|1500|20240105103000", "10.5|10.8|0|10.1|-inf|1500|20240105103000",
           "10.5|1e999|0|10.1|10.2|1500|20240105103000",
           "-0.01|10.8|0|10.1|10.2|1500|20240105103000", "10.5|10.8|0|-5|10.2|1500|20240105103000",
           "10.5|10.8|0|10.1|1000000001|1500|20240105103000",
           "10.5|10.8|0|10.1|10.2|-5|20240105103000",
           "10.5|10.8|0|10.1|10.2|1000000000000001|20240105103000",
           "10.5|10.8|0|10.1|10.2|99999999999999999999|20240105103000" }) {
        SCOPED_TRACE(record);
        EXPECT_FALSE(ZkDataUtil::parseKLineStr(QString::fromLatin1(record)));
        // The good record beside the bad one shows that a single failure discards the whole list.
        const QStringList reply = {QStringLiteral("3|3|0|3|3|30|20240105103200"),
            QString::fromLatin1(record)};
        EXPECT_FALSE(ZkDataUtil::parseKLineList(reply));
    }
    // The third value is neither and is kept as it reads.
    const auto aux = ZkDataUtil::parseKLineStr(QStringLiteral("10.5|10.8|-3|10.1|10.2|1500|20240105103000"));
    ASSERT_TRUE(aux);
    EXPECT_EQ(aux->auxValue, -3.0);

    // The same limits hold for the previous close, average, price and volume of a minute payload,
    // in the first record as well as in later ones.
    for (const char *payload :
         { "1e308|10.0|10.2|1200|20240105093100",
           "10.0|10.2|1200|20240105093100+10.05|inf|800|20240105093200",
           "10.0|10.2|1200|20240105093100+10.05|10.3|-5|20240105093200",
           "10.0|-10.2|1200|20240105093100", "-5|10.0|10.2|1200|20240105093100",
           "10.0|10.2|1200|20240105093100+-5|10.3|800|20240105093200" }) {
        SCOPED_TRACE(payload);
        EXPECT_FALSE(ZkDataUtil::parseMinuteStr(QString::fromLatin1(payload)));
    }
}

TEST_F(ChartFormats, BarReplyIsReversedToOldestFirstAndRejectedWhole)
{
    // The reply arrives newest first (10:32, 10:31, 10:30), while the indicators and the chart
    // need time to ascend with the index.
    const QStringList reply = {QStringLiteral("3|3|0|3|3|30|20240105103200"),
        QStringLiteral("2|2|0|2|2|20|20240105103100"), QStringLiteral("1|1|0|1|1|10|20240105103000")};
    const auto bars = ZkDataUtil::parseKLineList(reply);
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->size(), 3);
    EXPECT_EQ((*bars)[0].close, 1.0);
    EXPECT_EQ((*bars)[2].close, 3.0);
    EXPECT_LT((*bars)[0].time, (*bars)[2].time);

    QStringList broken = reply;
    broken[1] = QStringLiteral("2|2|0|2|2|20|2024-01-05 10:31");
    EXPECT_FALSE(ZkDataUtil::parseKLineList(broken));
    // An empty reply is a valid result with no bars; a missing result is kept for replies that
    // could not be read.
    const auto empty = ZkDataUtil::parseKLineList({});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
}

TEST_F(ChartFormats, FourFieldFirstRecordTakesItsPriceAsPreviousClose)
{
    // Four fields are average, price, volume and time. With no separate previous close in the
    // payload, the first price, 10.2, takes that role, so the first point has no change.
    const auto info = ZkDataUtil::parseMinuteStr(
        QStringLiteral("10.0|10.2|1200|20240105093100+10.05|10.3|800|20240105093200"));
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->preClose);
    EXPECT_EQ(*info->preClose, 10.2);
    ASSERT_EQ(info->minuteList.size(), 2);
    const MinuteInfo &first = info->minuteList[0];
    EXPECT_EQ(first.price, 10.2);
    EXPECT_EQ(first.avgPrice, 10.0);
    EXPECT_EQ(first.volume, 1200);
    EXPECT_EQ(first.change, 0.0);
    EXPECT_EQ(first.changePercent, 0.0);
    EXPECT_EQ(first.time, charttest::jan5(9, 31));
    EXPECT_EQ(first.timeStr, QStringLiteral("20240105093100"));
    const MinuteInfo &second = info->minuteList[1];
    EXPECT_EQ(second.price, 10.3);
    EXPECT_EQ(second.avgPrice, 10.05);
    EXPECT_EQ(second.volume, 800);
    EXPECT_DOUBLE_EQ(second.change, 10.3 - 10.2);
    // 0.1 / 10.2 is 0.98039 percent, rounded to two decimals. The change itself is not rounded and
    // is therefore compared as a double.
    EXPECT_EQ(second.changePercent, 0.98);
    // The caller fills the rest.
    EXPECT_EQ(info->decimals, 2);
    EXPECT_EQ(info->totalMinutes, 0);
    EXPECT_TRUE(info->tradeTime.isEmpty());
    EXPECT_FALSE(info->minuteMap);
}

TEST_F(ChartFormats, FiveFieldFirstRecordAndExtraFields)
{
    // Previous close 10, then avg, price, volume, time; later records carry an extra field.
    const auto info = ZkDataUtil::parseMinuteStr(QStringLiteral(
        "10|10.1|10.125|500|20240105093100|x+10.2|9.875|700|20240105093200|y+10|10|1|20240105093300"));
    ASSERT_TRUE(info);
    EXPECT_EQ(*info->preClose, 10.0);
    ASSERT_EQ(info->minuteList.size(), 3);
    EXPECT_EQ(info->minuteList[0].avgPrice, 10.1);
    EXPECT_EQ(info->minuteList[0].price, 10.125);
    EXPECT_EQ(info->minuteList[0].changePercent, 1.25);
    EXPECT_EQ(info->minuteList[1].changePercent, -1.25);
    EXPECT_EQ(info->minuteList[1].change, 9.875 - 10.0);
    EXPECT_EQ(info->minuteList[2].change, 0.0);
    EXPECT_EQ(info->minuteList[2].changePercent, 0.0);
}

TEST_F(ChartFormats, ShortRecordsAreSkippedAndEmptyPayloadsGiveNoPoints)
{
    // The middle record lacks a field and is dropped without disturbing its neighbours, so the
    // points go from 9:31 straight to 9:33.
    const auto mixed = ZkDataUtil::parseMinuteStr(QStringLiteral(
        "10.0|10.2|1200|20240105093100+10.1|10.4|20240105093200+10.05|10.3|800|20240105093300"));
    ASSERT_TRUE(mixed);
    ASSERT_EQ(mixed->minuteList.size(), 2);
    EXPECT_EQ(mixed->minuteList[0].time, charttest::jan5(9, 31));
    EXPECT_EQ(mixed->minuteList[1].time, charttest::jan5(9, 33));

    // Payloads without one complete record still give a result, with an empty list and no previous
    // close.
    for (const char *payload : {"", "+", "1|2|3", "1|2|3+4|5+"}) {
        SCOPED_TRACE(payload);
        const auto info = ZkDataUtil::parseMinuteStr(QString::fromLatin1(payload));
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->minuteList.isEmpty());
        EXPECT_FALSE(info->preClose);
    }
}

TEST_F(ChartFormats, SkippedFirstRecordLeavesNoPreviousClose)
{
    // Every point is read in the later layout against a previous close of 0; its change is
    // the price and its percentage 0 (no finite percentage of 0).
    const auto info = ZkDataUtil::parseMinuteStr(
        QStringLiteral("10.2|1200|x+10.05|10.3|800|20240105093200"));
    ASSERT_TRUE(info);
    // The second record does not take over the role of the skipped first one, so its price does
    // not become the previous close.
    EXPECT_FALSE(info->preClose);
    ASSERT_EQ(info->minuteList.size(), 1);
    EXPECT_EQ(info->minuteList[0].price, 10.3);
    EXPECT_EQ(info->minuteList[0].change, 10.3);
    EXPECT_EQ(info->minuteList[0].changePercent, 0.0);

    // A previous close of 0 read from the payload behaves the same.
    const auto zero = ZkDataUtil::parseMinuteStr(QStringLiteral("0|1|2|3|20240105093100"));
    ASSERT_TRUE(zero);
    // Here the previous close is present and equals 0, which the optional keeps apart from an
    // absent one.
    EXPECT_EQ(*zero->preClose, 0.0);
    EXPECT_EQ(zero->minuteList[0].change, 2.0);
    EXPECT_EQ(zero->minuteList[0].changePercent, 0.0);
}

TEST_F(ChartFormats, BadMinuteTimeRejectsThePayload)
{
    // A record with enough fields but an unreadable time fails the whole payload, whereas a short
    // record is just skipped. The third payload ends in a separator: its empty last field still
    // counts as a field, so this is a bad time and not a short record.
    for (const char *payload : {"10.0|10.2|1200|202401050931+10.05|10.3|800|20240105093200",
             "10.0|10.2|1200|20240105093100+10.05|10.3|800|2024010509320x",
             "10.0|10.2|1200|20240105093100+10.05|10.3|800|",
             "10|10.0|10.2|1200|20241305093100"}) {
        SCOPED_TRACE(payload);
        EXPECT_FALSE(ZkDataUtil::parseMinuteStr(QString::fromLatin1(payload)));
    }
}

TEST_F(ChartFormats, TimeTextRoundTrips)
{
    // Both directions are checked against jan5 and not against each other, so two matching errors
    // could not cancel out. The 10 seconds show that seconds survive.
    EXPECT_EQ(ZkDataUtil::formatTimeStr(charttest::jan5(23, 59, 10)), QStringLiteral("20240105235910"));
    EXPECT_EQ(ZkDataUtil::readTime(u"20240105235910"), charttest::jan5(23, 59, 10));
}

} // namespace
