#pragma once
// Pointer position → point of the minute chart. Built once per host rebuild from the points and
// the chart's own minute map, so a hover answers from tables and walks neither the map nor the
// points.
//
// The pointer selects the slot to the left of the one under it. When no point sits in that
// slot (or only the first point does), the selection is the last point before the first one
// that lies later than the slot's minute; left of the axis it is the first point. "Later" is
// read along the trading day the sessions make up, which starts in the middle of the break
// before the first session: for sessions within one calendar day this is the clock order, and
// a night session that runs past midnight keeps its after-midnight minutes after its evening
// ones.

#include <QList>
#include <optional>
#include <vector>

#include "kline_chart/minute_info.h"
#include "kline_chart/zk_minute_map.h"

class ZkMinuteLookup
{
public:
    ZkMinuteLookup() = default;
    ZkMinuteLookup(const QList<MinuteInfo> &points, const ZkMinuteMap &map);

    int pointCount() const { return int(m_pointSlot.size()); }
    // The axis slot of point i; none when its minute lies outside the sessions.
    std::optional<int> slotOfPoint(int i) const;

    // The slot the pointer at pane x points into, less one (may be −1 or beyond the axis).
    static int targetSlot(double x, double slotWidth);
    // Position of the point under the pointer; −1 without points.
    int getIndex(double x, double slotWidth) const;
    // Slot of that point; none when it has no slot or there are no points.
    std::optional<int> getIndexxx(double x, double slotWidth) const;

    // Minute of the trading day the sessions make up (0 at the middle of the overnight break).
    int dayMinute(int minuteOfDay) const;

private:
    std::vector<int> m_pointSlot; // per point, −1 for none
    std::vector<int> m_firstPointOfSlot; // per slot, −1 for none
    std::vector<int> m_slotMinute; // per slot, its minute of the day or −1
    std::vector<int> m_firstLater; // per day minute, the first point later than it
    int m_pivot = 0;
};
