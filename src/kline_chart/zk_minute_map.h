#pragma once
// Minute of the day → slot of the chart's time axis. Slots count the minutes along the trading
// sessions, both ends of every session included; a minute two sessions share keeps its first
// slot while the count still advances. Keys stay in the order they were first added, which is
// also the order of their slots.

#include <QList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "kline_chart/zk_trading_session.h"

class ZkMinuteMap
{
public:
    static constexpr int kMinutesPerDay = 1440;

    ZkMinuteMap();
    static ZkMinuteMap fromSessions(const QList<ZkTradingSession> &sessions);

    std::optional<int> slotOf(int minute) const;
    // The minute whose slot is `slot`; none when no minute has it.
    std::optional<int> minuteOf(int slot) const;
    bool contains(int minute) const { return slotOf(minute).has_value(); }

    // Number of minutes that are keys.
    int keyCount() const { return int(m_entries.size()); }
    // Number of slots of the trading day (the final count, shared minutes included).
    int slotCount() const { return m_slotCount; }
    bool isEmpty() const { return m_entries.empty(); }
    // The highest slot that a minute holds; none for an empty map.
    std::optional<int> lastKeySlot() const;
    // (minute, slot) pairs in the order the keys were added.
    const std::vector<std::pair<int, int>> &entries() const { return m_entries; }

    bool operator==(const ZkMinuteMap &other) const
    {
        return m_slotCount == other.m_slotCount && m_entries == other.m_entries;
    }

private:
    std::array<int, kMinutesPerDay> m_slotByMinute;
    std::vector<std::pair<int, int>> m_entries;
    int m_slotCount = 0;
};
