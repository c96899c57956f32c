#pragma once
// When the rows the demo accounts start with happened: on trading days of their market, inside
// its sessions, and never after the moment the account is seeded, whatever day and hour the
// peer starts at.

#include <QDateTime>
#include <QString>
#include <QTime>

namespace peer {

// The moment of a seeded row of market `type` (1 Hong Kong, 2 US shares, 3 A-shares) that
// happened `daysBack` trading days before the market's current trading day at `now` (the last
// one whose trading has begun), at `time` of the market's sessions in local wall-clock time (a
// US time after midnight lies on the next date, still in the same trading day). A time inside
// a break counts as the close before it. The rows of the current day keep their order but are
// drawn into the part of the day that has passed by `now`, so none lies after it.
QDateTime seededMoment(int type, int daysBack, const QTime &time, const QDateTime &now);

// The same moment as the rows carry it: "yyyy-MM-dd HH:mm:ss".
QString seededStamp(int type, int daysBack, const QTime &time, const QDateTime &now);

} // namespace peer
