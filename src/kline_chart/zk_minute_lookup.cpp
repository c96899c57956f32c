/*
 * Maps pointer positions to points of the day and points to axis slots. The constructor does the
 * searching once and fills tables, so a pointer move needs just a few array reads. Minutes are
 * compared on a trading day that starts in the break between sessions, which keeps a night session
 * ahead of the next morning.
 */
#include "kline_chart/zk_minute_lookup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kline_chart/zk_data_util.h"

namespace {
constexpr int kDay = ZkMinuteMap::kMinutesPerDay;
} // namespace

ZkMinuteLookup::ZkMinuteLookup(const QList<MinuteInfo> &points, const ZkMinuteMap &map)
{
    const auto &entries = map.entries();
    if (!entries.empty()) {
        // The break between the last session's end and the first session's start, across
        // midnight; the trading day starts in its middle.
        const int first = entries.front().first;
        const int last = entries.back().first;
        // C++ keeps the sign of a negative remainder, hence the added day. Sessions that start at
        // minute 1260 and end at 900 leave a gap of 359 and a pivot of 1080, so minute 1260
        // becomes day minute 180 and 900 becomes 1260.
        const int gap = ((first - last - 1) % kDay + kDay) % kDay;
        m_pivot = (last + 1 + gap / 2) % kDay;
    }

    const int slotTotal = std::max(map.slotCount(), map.lastKeySlot().value_or(-1) + 1);
    m_slotMinute.assign(std::max(slotTotal, 0), -1);
    // The first minute listed for a slot wins; -1 marks a slot without one.
    for (const auto &[minute, slot] : entries)
        if (slot >= 0 && slot < int(m_slotMinute.size()) && m_slotMinute[slot] < 0)
            m_slotMinute[slot] = minute;

    const int n = int(points.size());
    m_pointSlot.assign(n, -1);
    m_firstPointOfSlot.assign(m_slotMinute.size(), -1);
    // The value n means that no point falls on that day minute.
    std::vector<int> firstAt(kDay, n);
    for (int i = 0; i < n; ++i) {
        const int minute = ZkDataUtil::getMinuteCountByMilliseconds(points[i].time);
        const std::optional<int> slot = map.slotOf(minute);
        if (slot && *slot >= 0 && *slot < int(m_firstPointOfSlot.size())) {
            m_pointSlot[i] = *slot;
            if (m_firstPointOfSlot[*slot] < 0)
                m_firstPointOfSlot[*slot] = i;
        }
        // Points without a slot count here too, so getIndex can return one and slotOfPoint then
        // yields nothing.
        int &at = firstAt[dayMinute(minute)];
        at = std::min(at, i);
    }
    // m_firstLater[d] = the smallest position among points whose day minute exceeds d.
    m_firstLater.assign(kDay, n);
    // Runs backwards because each entry builds on the one after it. Three points at day minutes
    // 180, 181 and 183 give 2 for minutes 181 and 182, and 3 for 183.
    for (int d = kDay - 2; d >= 0; --d)
        m_firstLater[d] = std::min(m_firstLater[d + 1], firstAt[d + 1]);
}

int ZkMinuteLookup::dayMinute(int minuteOfDay) const
{
    return ((minuteOfDay - m_pivot) % kDay + kDay) % kDay;
}

std::optional<int> ZkMinuteLookup::slotOfPoint(int i) const
{
    if (i < 0 || i >= pointCount() || m_pointSlot[i] < 0)
        return std::nullopt;
    return m_pointSlot[i];
}

int ZkMinuteLookup::targetSlot(double x, double slotWidth)
{
    if (!(slotWidth > 0))
        return -1;
    // The 70 has to match ZkMinuteGeometry::kLeftGutter, or the pointer and the drawn slots drift
    // apart.
    const double cell = std::trunc((x - 70) / slotWidth);
    if (!std::isfinite(cell))
        return -1;
    // Far outside any axis; keeps the conversion defined.
    const double bounded = std::clamp(cell, -1.0e6, 1.0e6);
    return int(bounded) - 1;
}

int ZkMinuteLookup::getIndex(double x, double slotWidth) const
{
    const int n = pointCount();
    if (n == 0)
        return -1;
    const int s = targetSlot(x, slotWidth);
    const bool onAxis = s >= 0 && s < int(m_slotMinute.size());
    const int minute = onAxis ? m_slotMinute[s] : -1;
    if (minute < 0)
        return 0; // every point lies later than "no minute"
    int i = m_firstPointOfSlot[s];
    // A minute without a point takes the point before the first later one. With points at 180, 181
    // and 183, minute 182 gives position 1; with none later, the last point is used.
    if (i <= 0) {
        const int later = m_firstLater[dayMinute(minute)];
        i = later >= n ? n - 1 : later - 1;
    }
    // A minute ahead of the first point arrives as -1 and becomes 0.
    return std::clamp(i, 0, n - 1);
}

// Returns the slot of the chosen point, not the slot under the pointer, so the two differ where
// the minute has no point.
std::optional<int> ZkMinuteLookup::getIndexxx(double x, double slotWidth) const
{
    return slotOfPoint(getIndex(x, slotWidth));
}
