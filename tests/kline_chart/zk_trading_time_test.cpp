// Trading-period arithmetic: sessions, minute maps and bar ends.
#include <gtest/gtest.h>

#include "chart_test_support.h"
#include "kit/clock.h"
#include "kline_chart/zk_data_util.h"

namespace {

using charttest::jan5;

// A period string lists its sessions in trading order, joined by |, and both ends belong to a
// session. A day over midnight takes two sessions, as 24:00 is refused and 23:59 is the latest
// minute that can be written.
const QString kAShare = QStringLiteral("09:30-11:30|13:00-15:00");
const QString kHongKong = QStringLiteral("09:30-12:00|13:00-16:00");
const QString kUs = QStringLiteral("21:30-23:59|00:00-04:00");

class TradingTime : public testing::Test
{
protected:
    static void SetUpTestSuite() { charttest::pinTimeZone(); }
    void SetUp() override
    {
        // Nothing here reads "now"; a fixed clock makes sure of it.
        kit::Clock::fix(QDateTime(QDate(2030, 6, 1), QTime(3, 0), Qt::LocalTime));
        // The minute map is process-wide, so one left by another test would give calTime2,
        // calTime3 and getKey an answer where a test expects none. TearDown resets it again for
        // whatever runs next.
        ZkDataUtil::resetMap();
    }
    void TearDown() override
    {
        kit::Clock::setSource({});
        ZkDataUtil::resetMap();
    }
    // ASSERT_TRUE needs a void function and leaves just this helper, not the calling test. A
    // string that fails to parse leaves the former map in place.
    static void useMap(const QString &periods)
    {
        const auto map = ZkDataUtil::buildMinuteMap(periods);
        ASSERT_TRUE(map);
        ZkDataUtil::setMap(*map);
    }
};

qint64 jan6(int hour, int minute)
{
    return charttest::localMs(2024, 1, 6, hour, minute);
}

TEST_F(TradingTime, WorkedBarEnds)
{
    enum Op { CalTime, CalTime2, CalTime3 };
    struct Case
    {
        QString periods;
        Op op;
        // In these rows tab 1 is a one-minute bar, 2 five minutes, 4 thirty minutes and 5 an hour,
        // while 6 gives the quote's time back unchanged. The type is passed to calTime alone.
        int tab;
        int type;
        qint64 time;
        qint64 expected;
    };
    // A-share bars count from the start of their session: the hour at 13:10 ends at 14:00. Hong
    // Kong hours count trading minutes across lunch: 11:30 is minute 120 and its bar ends at 180,
    // which is 150 in the morning and 30 from 13:00, so 13:30. Overnight, 21:30 plus three hours
    // puts the end for 23:45 at 00:30 of the next day. An end past the close is cut to it: 03:45
    // gives 04:00.
    const Case cases[] = {
        {kAShare, CalTime, 1, 3, jan5(10, 17, 23), jan5(10, 18)},
        {kAShare, CalTime, 2, 3, jan5(10, 17, 23), jan5(10, 20)},
        {kAShare, CalTime, 4, 3, jan5(11, 29, 59), jan5(11, 30)},
        {kAShare, CalTime, 4, 3, jan5(11, 30, 5), jan5(11, 30)},
        {kAShare, CalTime, 4, 3, jan5(15, 0, 30), jan5(15, 0)},
        {kAShare, CalTime, 5, 3, jan5(10, 15), jan5(10, 30)},
        {kAShare, CalTime, 5, 3, jan5(11, 15), jan5(11, 30)},
        {kAShare, CalTime, 5, 3, jan5(13, 10), jan5(14, 0)},
        {kAShare, CalTime, 6, 3, jan5(10, 17, 23), jan5(10, 17, 23)},
        {kHongKong, CalTime2, 5, 1, jan5(10, 15), jan5(10, 30)},
        {kHongKong, CalTime2, 5, 1, jan5(13, 10), jan5(13, 30)},
        {kHongKong, CalTime2, 5, 1, jan5(15, 45), jan5(16, 0)},
        {kUs, CalTime3, 5, 2, jan5(21, 35), jan5(22, 30)},
        {kUs, CalTime3, 5, 2, jan5(23, 45), jan6(0, 30)},
        {kUs, CalTime3, 5, 2, jan6(3, 45), jan6(4, 0)},
        {kUs, CalTime3, 5, 2, jan6(0, 10), jan6(0, 30)},
        {kUs, CalTime, 4, 2, jan5(23, 45), jan6(0, 0)},
        {kUs, CalTime, 1, 0, jan5(23, 59, 10), jan6(0, 0)},
        // A quote exactly on the grid opens the next bar; the last bar ends at the close.
        {kAShare, CalTime, 2, 3, jan5(10, 20), jan5(10, 25)},
        {kAShare, CalTime, 5, 3, jan5(14, 30), jan5(15, 0)},
        // Before the first session a one-minute bar has no end (the callers skip it)...
        {kAShare, CalTime, 1, 3, jan5(9, 0), 0},
        // ...and just before a session the bar ends inside it, off the grid.
        {kAShare, CalTime, 4, 3, jan5(12, 30), jan5(13, 0)},
        // Hong Kong hourly bar over lunch: the morning's last half hour and the afternoon's
        // first half hour make one bar ending at 13:30.
        {kHongKong, CalTime2, 5, 1, jan5(11, 29), jan5(11, 30)},
        {kHongKong, CalTime2, 5, 1, jan5(11, 30), jan5(13, 30)},
        {kHongKong, CalTime2, 5, 1, jan5(11, 45), jan5(13, 30)},
        {kHongKong, CalTime2, 5, 1, jan5(12, 0), jan5(13, 30)},
        {kHongKong, CalTime2, 5, 1, jan5(13, 0), jan5(13, 30)},
        {kHongKong, CalTime2, 5, 1, jan5(13, 29), jan5(13, 30)},
        {kHongKong, CalTime2, 5, 1, jan5(13, 30), jan5(14, 30)},
        {kHongKong, CalTime2, 4, 1, jan5(11, 45), jan5(12, 0)},
        // A night session's hourly bar that ends at midnight ends at 00:00 of the next day,
        // not at the session's end.
        {QStringLiteral("21:00-23:59|00:00-04:00"), CalTime3, 5, 2, jan5(23, 0), jan6(0, 0)},
        {QStringLiteral("21:00-23:59|00:00-04:00"), CalTime3, 5, 2, jan5(23, 59), jan6(0, 0)},
        {QStringLiteral("21:00-23:59|00:00-04:00"), CalTime3, 5, 2, jan6(3, 30), jan6(4, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 op %2 tab %3 at %4")
                         .arg(c.periods)
                         .arg(int(c.op))
                         .arg(c.tab)
                         .arg(QDateTime::fromMSecsSinceEpoch(c.time).toString(Qt::ISODate))
                         .toStdString());
        std::optional<qint64> result;
        switch (c.op) {
        case CalTime: result = ZkDataUtil::calTime(c.periods, c.time, c.tab, c.type); break;
        // calTime2 and calTime3 look the quote's minute up in the process-wide map, so the map of
        // the row's own periods has to be set first. calTime gets by with the string.
        case CalTime2:
            useMap(c.periods);
            result = ZkDataUtil::calTime2(c.periods, c.time, c.tab);
            break;
        case CalTime3:
            useMap(c.periods);
            result = ZkDataUtil::calTime3(c.time, c.tab);
            break;
        }
        // Checks that there is a value, so the expected 0 of the 09:00 row passes here and is
        // compared below.
        ASSERT_TRUE(result);
        EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(*result), QDateTime::fromMSecsSinceEpoch(c.expected));
    }
}

TEST_F(TradingTime, SessionQueries)
{
    EXPECT_EQ(ZkDataUtil::getTimeMinuteCount(QStringLiteral("09:30")), 570);
    EXPECT_EQ(ZkDataUtil::getTimeMinuteCount(QStringLiteral("23:59")), 1439);
    EXPECT_EQ(ZkDataUtil::getTimeMinuteCount(QStringLiteral("0:00")), 0);
    // 13 x 60 + 7 = 787; the 59 seconds are dropped. Likewise 11:30:59 still counts as the
    // morning's last minute in the next check.
    EXPECT_EQ(ZkDataUtil::getMinuteCountByMilliseconds(jan5(13, 7, 59)), 787);

    EXPECT_EQ(ZkDataUtil::isTimeOut(kAShare, jan5(11, 30, 59)), false);
    EXPECT_EQ(ZkDataUtil::isTimeOut(kAShare, jan5(13, 0)), false);
    EXPECT_EQ(ZkDataUtil::isTimeOut(kAShare, jan5(12, 0)), true);
    EXPECT_EQ(ZkDataUtil::isTimeOut(kAShare, jan5(15, 1)), true);

    EXPECT_EQ(ZkDataUtil::getChangci(kAShare, jan5(10, 0)), QStringLiteral("09:30-11:30"));
    // Outside the sessions the answer is an empty text. A missing value is kept for a malformed
    // string.
    EXPECT_EQ(ZkDataUtil::getChangci(kAShare, jan5(12, 0)), QString());
    // 11:30 lies in both of these overlapping sessions, and the later one wins.
    EXPECT_EQ(ZkDataUtil::getChangci(QStringLiteral("09:00-12:00|11:00-15:00"), jan5(11, 30)),
        QStringLiteral("11:00-15:00"));

    // A time in a break goes back to the end of the session before it and keeps its seconds:
    // 12:30:40 becomes 11:30:40. At 09:00 no session has ended yet, hence the 0. For the US day,
    // 20:00 goes back to 04:00 of the same date.
    EXPECT_EQ(ZkDataUtil::getJiaoYi(kAShare, jan5(12, 30, 40)), jan5(11, 30, 40));
    EXPECT_EQ(ZkDataUtil::getJiaoYi(kAShare, jan5(16, 0)), jan5(15, 0));
    EXPECT_EQ(ZkDataUtil::getJiaoYi(kAShare, jan5(9, 0)), 0);
    EXPECT_EQ(ZkDataUtil::getJiaoYi(kAShare, jan5(10, 5, 7)), jan5(10, 5, 7));
    EXPECT_EQ(ZkDataUtil::getJiaoYi(kUs, jan5(20, 0)), jan5(4, 0));

    // A session written backwards holds nothing.
    EXPECT_EQ(ZkDataUtil::isTimeOut(QStringLiteral("15:00-09:30"), jan5(12, 0)), true);
}

TEST_F(TradingTime, MinuteMaps)
{
    const auto aShare = ZkDataUtil::buildMinuteMap(kAShare);
    ASSERT_TRUE(aShare);
    // Both ends count, so there are 121 morning and 121 afternoon minutes. Slots run on over
    // lunch: 11:30 (690) is slot 120 and 13:00 (780) slot 121, while 12:00 (720) has none.
    EXPECT_EQ(aShare->keyCount(), 242);
    EXPECT_EQ(aShare->slotCount(), 242);
    EXPECT_EQ(aShare->slotOf(570), 0);
    EXPECT_EQ(aShare->slotOf(690), 120);
    EXPECT_EQ(aShare->slotOf(780), 121);
    EXPECT_EQ(aShare->slotOf(720), std::nullopt);

    const auto hongKong = ZkDataUtil::buildMinuteMap(kHongKong);
    ASSERT_TRUE(hongKong);
    EXPECT_EQ(hongKong->slotCount(), 332);
    EXPECT_EQ(hongKong->slotOf(720), 150);
    EXPECT_EQ(hongKong->slotOf(780), 151);
    EXPECT_EQ(hongKong->slotOf(960), 331);

    const auto us = ZkDataUtil::buildMinuteMap(QStringLiteral("09:30-16:00"));
    ASSERT_TRUE(us);
    EXPECT_EQ(us->slotCount(), 391);

    // A minute two sessions share keeps its first slot; the count still advances.
    const auto shared = ZkDataUtil::buildMinuteMap(QStringLiteral("09:30-11:30|11:30-12:00"));
    ASSERT_TRUE(shared);
    // 11:30 is counted twice: 121 + 31 = 152 slots, but 151 different minutes. Minute 690 keeps
    // slot 120, slot 121 leads back to no minute, and 691 gets slot 122.
    EXPECT_EQ(shared->keyCount(), 151);
    EXPECT_EQ(shared->slotCount(), 152);
    EXPECT_EQ(shared->slotOf(690), 120);
    EXPECT_EQ(shared->slotOf(691), 122);
    EXPECT_EQ(shared->minuteOf(121), std::nullopt);

    // Keys in the order they were added: across midnight 21:30 comes before 00:00.
    const auto night = ZkDataUtil::buildMinuteMap(kUs);
    ASSERT_TRUE(night);
    // Entries are pairs of minute and slot. 21:30 to 23:59 fills slots 0 to 149, so midnight,
    // minute 0, is slot 150.
    EXPECT_EQ(night->entries().front(), std::make_pair(1290, 0));
    EXPECT_EQ(night->entries()[150], std::make_pair(0, 150));

    // getKey reads the process-wide map and tells "no slot" from minute 0.
    EXPECT_EQ(ZkDataUtil::getKey(0), std::nullopt);
    ZkDataUtil::setMap(*aShare);
    EXPECT_EQ(ZkDataUtil::getKey(60), 630);
    EXPECT_EQ(ZkDataUtil::getKey(121), 780);
    EXPECT_EQ(ZkDataUtil::getKey(500), std::nullopt);
    EXPECT_EQ(ZkDataUtil::getKey(-1), std::nullopt);
    ZkDataUtil::setMap(*night);
    EXPECT_EQ(ZkDataUtil::getKey(150), 0);
}

TEST_F(TradingTime, HourlyEndsNeedTheMinuteInTheMap)
{
    // Empty map before the first load, a quote outside the sessions, or a map built for
    // another instrument: no bar end.
    EXPECT_EQ(ZkDataUtil::calTime3(jan5(22, 0), 5), std::nullopt);
    // calTime2 is given the period string but still needs the map: a valid string over an empty
    // map has no bar end.
    EXPECT_EQ(ZkDataUtil::calTime2(kHongKong, jan5(10, 0), 5), std::nullopt);
    useMap(kHongKong);
    EXPECT_EQ(ZkDataUtil::calTime2(kHongKong, jan5(12, 30), 5), std::nullopt);
    EXPECT_EQ(ZkDataUtil::calTime3(jan5(22, 0), 5), std::nullopt);
}

TEST_F(TradingTime, MalformedPeriodStringsAreErrors)
{
    // The strings cover empty sessions around a |, hours above 23, minutes above 59, missing or
    // surplus parts, signs, letters and an hour of three digits. One bad session spoils the whole
    // string, even next to a good one.
    const QString malformed[] = {
        QString(),
        QStringLiteral("09:30-11:30|"),
        QStringLiteral("|09:30-11:30"),
        QStringLiteral("09:30-11:30||13:00-15:00"),
        QStringLiteral("99999:00-99999:59"),
        QStringLiteral("09:30-9:75"),
        QStringLiteral("24:00-24:30"),
        QStringLiteral("09:30"),
        QStringLiteral("09:30-11:30-13:00"),
        QStringLiteral("09-11:30"),
        QStringLiteral(":30-11:30"),
        QStringLiteral("09:-11:30"),
        QStringLiteral("09:30:00-11:30"),
        QStringLiteral("a9:30-11:30"),
        QStringLiteral("-9:30-11:30"),
        QStringLiteral("+9:30-11:30"),
        QStringLiteral("009:30-11:30"),
    };
    const qint64 t = jan5(10, 0);
    for (const QString &periods : malformed) {
        SCOPED_TRACE(periods.toStdString());
        EXPECT_FALSE(ZkDataUtil::buildMinuteMap(periods));
        EXPECT_FALSE(ZkDataUtil::isTimeOut(periods, t));
        EXPECT_FALSE(ZkDataUtil::getChangci(periods, t));
        EXPECT_FALSE(ZkDataUtil::getJiaoYi(periods, t));
        EXPECT_FALSE(ZkDataUtil::getStartTime(periods, t, 5, 3));
        // Tab 6 returns a time unchanged when the periods are valid, yet it too refuses a
        // malformed string.
        for (int tab = 1; tab <= 6; ++tab)
            EXPECT_FALSE(ZkDataUtil::calTime(periods, t, tab, 3));
        EXPECT_FALSE(ZkDataUtil::calTime2(periods, t, 5));
    }
    for (const char *time : {"", "9", "9:75", "24:00", "12:60", "1:2:3", " : "})
        EXPECT_FALSE(ZkDataUtil::getTimeMinuteCount(QString::fromLatin1(time))) << time;
    // Blanks around a session are tolerated.
    EXPECT_EQ(ZkDataUtil::buildMinuteMap(QStringLiteral(" 09:30-11:30 | 13:00-15:00 "))->slotCount(), 242);
}

TEST_F(TradingTime, StartTimeCountsElapsedMinutesAndOverruns)
{
    // Minutes since the session began: 10:17 - 09:30 = 47. The bar length does not round this; it
    // matters when the bar would overrun the session.
    EXPECT_EQ(ZkDataUtil::getStartTime(kAShare, jan5(10, 17), 5, 3), 47);
    EXPECT_EQ(ZkDataUtil::getStartTime(kAShare, jan5(11, 20), 30, 3), 110);
    EXPECT_EQ(ZkDataUtil::getStartTime(kAShare, jan5(11, 29), 30, 3), 119);
    // An hourly bar from 11:30 would overrun 12:00: the whole session counts.
    EXPECT_EQ(ZkDataUtil::getStartTime(kHongKong, jan5(11, 45), 60, 1), 150);
    EXPECT_EQ(ZkDataUtil::getStartTime(kAShare, jan5(12, 0), 30, 3), 0);
    // US sessions get one minute of slack so that a bar can reach midnight.
    EXPECT_EQ(ZkDataUtil::getStartTime(kUs, jan5(23, 45), 30, 2), 135);
    // The 30-minute bar from 23:30 ends at 00:00, one minute past the session's 23:59. Type 2
    // allows that and counts 23:45 - 21:30 = 135; type 0 does not, so the whole session of 149
    // counts.
    EXPECT_EQ(ZkDataUtil::getStartTime(kUs, jan5(23, 45), 30, 0), 149);
}

} // namespace
