#pragma once
// One bar's step of each indicator, shared by the full pass of ZkDataUtil and the tail
// recomputation of ZkIndicatorTail so that both run the very same arithmetic.

#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "kline_chart/k_line_info.h"

namespace zk_indicator_steps {

// Running values carried from one bar to the next.
struct State
{
    double maSum[4] = {0, 0, 0, 0};
    double e12 = 0;
    double e26 = 0;
    double dea = 0;
    double rsiGain = 0;
    double rsiChange = 0;
    double k = 50;
    double d = 50;
};

inline constexpr int kMaPeriods[4] = {5, 10, 20, 30};

inline void maStep(KLineInfo *bars, qsizetype i, int slot, double &sum)
{
    const int n = kMaPeriods[slot];
    sum = sum + bars[i].close;
    double average = 0;
    if (i == n - 1) {
        average = sum / n;
    } else if (i >= n) {
        sum = sum - bars[i - n].close;
        average = sum / n;
    }
    KLineInfo &bar = bars[i];
    switch (slot) {
    case 0: bar.ma5 = average; break;
    case 1: bar.ma10 = average; break;
    case 2: bar.ma20 = average; break;
    default: bar.ma30 = average; break;
    }
}

inline void bollStep(KLineInfo *bars, qsizetype i)
{
    KLineInfo &bar = bars[i];
    if (i < 19) {
        bar.bollUp = bar.bollMid = bar.bollLow = 0;
        return;
    }
    const double m = bar.ma20;
    double q = 0;
    for (qsizetype j = i - 19; j <= i; ++j) {
        const double diff = bars[j].close - m;
        q = q + diff * diff;
    }
    const double sigma = std::sqrt(q / 19);
    bar.bollMid = m;
    bar.bollUp = m + 2 * sigma;
    bar.bollLow = m - 2 * sigma;
}

inline void macdStep(KLineInfo *bars, qsizetype i, State &s)
{
    KLineInfo &bar = bars[i];
    if (i == 0) {
        s.e12 = bar.close;
        s.e26 = bar.close;
        s.dea = 0;
    } else {
        s.e12 = s.e12 * 11 / 13 + bar.close * 2 / 13;
        s.e26 = s.e26 * 25 / 27 + bar.close * 2 / 27;
    }
    const double dif = s.e12 - s.e26;
    s.dea = s.dea * 8 / 10 + dif * 2 / 10;
    bar.dif = dif;
    bar.dea = s.dea;
    bar.macd = (dif - s.dea) * 2;
}

// Wilder smoothing seeded with 0 over `period` values; returns the value of step i (0 for i = 0).
inline double rsiStep(double change, qsizetype i, int period, double &gain, double &absChange)
{
    if (i == 0) {
        gain = 0;
        absChange = 0;
        return 0;
    }
    const double up = change > 0 ? change : 0;
    absChange = (std::fabs(change) + (period - 1) * absChange) / period;
    gain = (up + (period - 1) * gain) / period;
    const double value = gain / absChange * 100;
    return std::isnan(value) ? 0 : value;
}

inline void klineRsiStep(KLineInfo *bars, qsizetype i, State &s)
{
    const double change = i == 0 ? 0 : bars[i].close - bars[i - 1].close;
    const double value = rsiStep(change, i, 24, s.rsiGain, s.rsiChange);
    bars[i].rsi = i < 23 ? 0 : value;
}

inline void kdjStep(KLineInfo *bars, qsizetype i, State &s)
{
    KLineInfo &bar = bars[i];
    if (i == 0) {
        s.k = 50;
        s.d = 50;
    } else {
        double hn = bars[std::max<qsizetype>(0, i - 13)].high;
        double ln = bars[std::max<qsizetype>(0, i - 13)].low;
        for (qsizetype j = std::max<qsizetype>(0, i - 13) + 1; j <= i; ++j) {
            hn = std::max(hn, bars[j].high);
            ln = std::min(ln, bars[j].low);
        }
        double rsv = 100 * (bar.close - ln) / (hn - ln);
        // 0 ÷ 0 on a flat window; a close outside a zero-width range would give an
        // infinity that poisons every later value.
        if (!std::isfinite(rsv))
            rsv = 0;
        s.k = (rsv + 2 * s.k) / 3;
        s.d = (s.k + 2 * s.d) / 3;
    }
    if (i <= 12) {
        bar.k = bar.d = bar.j = 0;
    } else if (i <= 14) {
        bar.k = s.k;
        bar.d = 0;
        bar.j = 0;
    } else {
        bar.k = s.k;
        bar.d = s.d;
        bar.j = 3 * s.k - 2 * s.d;
    }
}

} // namespace zk_indicator_steps
