/*
 * Turns a demo row's day and time of day into a moment inside its market's sessions. The time
 * becomes seconds traded since the open, is shrunk to the elapsed share of an unfinished current
 * day, and is then walked back through the sessions to the wall clock.
 */
#include "seeded_moments.h"

#include <algorithm>
#include <cmath>

#include "market_series.h"

namespace peer {

QDateTime seededMoment(int type, int daysBack, const QTime &time, const QDateTime &now)
{
    const MarketCalendar calendar = MarketCalendar::ofType(type);
    const QList<MarketCalendar::Session> &sessions = calendar.sessions();
    // The time as seconds of trading since the day's open.
    int second = time.msecsSinceStartOfDay() / 1000;
    // A time before the open belongs to the hours after midnight: with an open at 21:30, 02:00
    // counts as 26:00.
    if (second < sessions.first().start * 60)
        second += 24 * 3600;
    double traded = 0;
    for (const MarketCalendar::Session &s : sessions) {
        if (second <= s.start * 60)
            break;
        traded += std::min(second, s.end * 60) - s.start * 60;
    }
    const double length = calendar.length() * 60.0;
    const MarketCalendar::Point point = calendar.pointAt(now);
    QDate day = point.day;
    for (int i = 0; i < daysBack; ++i)
        day = MarketCalendar::previousTradingDay(day);
    if (daysBack <= 0 && point.position * 60 < length)
        traded *= point.position * 60 / length;
    // Back to the wall clock, in whole seconds (rounded down: never past `now`).
    qint64 left = qint64(std::floor(traded));
    for (const MarketCalendar::Session &s : sessions) {
        const qint64 span = qint64(s.end - s.start) * 60;
        // An amount that fills a session exactly stays at its close instead of moving on to the
        // next open.
        if (left <= span || &s == &sessions.last())
            return QDateTime(day, QTime(0, 0), Qt::LocalTime)
                .addSecs(qint64(s.start) * 60 + std::min(left, span));
        left -= span;
    }
    return QDateTime(day, QTime(0, 0), Qt::LocalTime);
}

QString seededStamp(int type, int daysBack, const QTime &time, const QDateTime &now)
{
    return seededMoment(type, daysBack, time, now).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace peer
