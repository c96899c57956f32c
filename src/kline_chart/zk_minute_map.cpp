/*
 * Numbers the minutes of the trading sessions as axis slots and answers in both directions:
 * fromSessions fills an array indexed by minute and a list sorted by slot in one pass, slotOf
 * reads the array and minuteOf searches the list.
 */
#include "kline_chart/zk_minute_map.h"

#include <algorithm>

ZkMinuteMap::ZkMinuteMap() { m_slotByMinute.fill(-1); }

ZkMinuteMap ZkMinuteMap::fromSessions(const QList<ZkTradingSession> &sessions)
{
    ZkMinuteMap map;
    int counter = 0;
    for (const ZkTradingSession &session : sessions) {
        for (int minute = session.start; minute <= session.end; ++minute) {
            if (minute >= 0 && minute < kMinutesPerDay && map.m_slotByMinute[minute] < 0) {
                map.m_slotByMinute[minute] = counter;
                map.m_entries.emplace_back(minute, counter);
            }
            // Advances for a repeated minute too: sessions 0–2 and 2–4 keep minute 2 at slot 2,
            // leave slot 3 without a minute, put minute 3 at slot 4 and count six slots.
            ++counter;
        }
    }
    map.m_slotCount = counter;
    return map;
}

std::optional<int> ZkMinuteMap::slotOf(int minute) const
{
    if (minute < 0 || minute >= kMinutesPerDay || m_slotByMinute[minute] < 0)
        return std::nullopt;
    return m_slotByMinute[minute];
}

std::optional<int> ZkMinuteMap::minuteOf(int slot) const
{
    // Slots grow with the order of insertion, so the entries are sorted by slot.
    const auto it = std::lower_bound(
        m_entries.begin(), m_entries.end(), slot,
        [](const std::pair<int, int> &entry, int value) { return entry.second < value; });
    if (it == m_entries.end() || it->second != slot)
        return std::nullopt;
    return it->first;
}

std::optional<int> ZkMinuteMap::lastKeySlot() const
{
    if (m_entries.empty())
        return std::nullopt;
    return m_entries.back().second;
}
