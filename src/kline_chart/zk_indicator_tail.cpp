/*
 * Runs the per-bar indicator steps from a given bar on, resuming from the running values stored
 * for the bar before it.
 */
#include "kline_chart/zk_indicator_tail.h"

#include <algorithm>

void ZkIndicatorTail::calculate(QList<KLineInfo> &list)
{
    m_states.clear();
    recalculateFrom(list, 0);
}

void ZkIndicatorTail::recalculateFrom(QList<KLineInfo> &list, qsizetype from)
{
    using namespace zk_indicator_steps;
    // With 30 stored states, asking for bar 35 of 40 restarts at 30.
    from = std::clamp<qsizetype>(from, 0, std::min(list.size(), knownBars()));
    m_states.resize(size_t(list.size()));
    State state = from > 0 ? m_states[size_t(from - 1)] : State();
    KLineInfo *bars = list.data();
    for (qsizetype i = from; i < list.size(); ++i) {
        for (int slot = 0; slot < 4; ++slot)
            maStep(bars, i, slot, state.maSum[slot]);
        // Needs the ma20 just written by maStep().
        bollStep(bars, i);
        macdStep(bars, i, state);
        klineRsiStep(bars, i, state);
        kdjStep(bars, i, state);
        m_states[size_t(i)] = state;
    }
}
