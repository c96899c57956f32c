#pragma once
// Indicators of a bar list that grows or changes only at its end: a full pass remembers the
// running values after every bar, so that after a live quote changes the last bar (or
// appends one) only the bars from the change on are computed again, with results equal bit
// for bit to a full ZkDataUtil::calculate.

#include <QList>
#include <vector>

#include "kline_chart/k_line_info.h"
#include "kline_chart/zk_indicator_steps.h"

class ZkIndicatorTail
{
public:
    // Every indicator of every bar, as ZkDataUtil::calculate.
    void calculate(QList<KLineInfo> &list);
    // The bars before `from` must be unchanged since the last pass over this list; the bars
    // from `from` on are computed again. Falls back to fewer known bars when needed.
    void recalculateFrom(QList<KLineInfo> &list, qsizetype from);
    // Number of bars whose running values are known.
    qsizetype knownBars() const { return qsizetype(m_states.size()); }
    void clear() { m_states.clear(); }

private:
    std::vector<zk_indicator_steps::State> m_states;
};
