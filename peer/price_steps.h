#pragma once
// The exchanges' price steps: Hong Kong's tick table, a cent for A-shares and for US shares (a
// hundredth of a cent below one dollar). Every price the peer quotes, books or fills at lies on
// one, and the broker takes no order whose price does not.

#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace peer {

// One band of a market's steps: the step of prices below `below` (and at or above the band
// before it).
struct StepBand
{
    double below;
    double step;
};

// The bands of market `type` (1 Hong Kong, 2 US, 3 A-shares), lowest first; the last one has no
// upper end.
inline std::span<const StepBand> stepBands(int type)
{
    constexpr double kNoEnd = std::numeric_limits<double>::infinity();
    static constexpr StepBand kHongKong[] = {
        { 0.25, 0.001 }, { 0.5, 0.005 }, { 10, 0.01 },    { 20, 0.02 },
        { 100, 0.05 },   { 200, 0.1 },   { 500, 0.2 },    { 1000, 0.5 },
        { 2000, 1.0 },   { 5000, 2.0 },  { kNoEnd, 5.0 },
    };
    static constexpr StepBand kUs[] = { { 1, 0.0001 }, { kNoEnd, 0.01 } };
    static constexpr StepBand kAShares[] = { { kNoEnd, 0.01 } };
    if (type == 1)
        return kHongKong;
    return type == 2 ? std::span<const StepBand>(kUs) : std::span<const StepBand>(kAShares);
}

// The step at `price` for market `type`.
inline double priceStep(int type, double price)
{
    for (const StepBand &band : stepBands(type)) {
        if (price < band.below - 1e-9)
            return band.step;
    }
    return stepBands(type).back().step;
}

// True when `price` is positive and a whole number of its market's steps.
inline bool isOnStep(int type, double price)
{
    if (!std::isfinite(price) || price <= 0)
        return false;
    const double units = price / priceStep(type, price);
    return std::abs(units - std::round(units)) < 1e-6;
}

// The trading rules' tick ladder of market `type` ("low,high,step" bands joined by ";"), from
// `lowest` to `highest`.
inline QString stepLadder(int type, double lowest, double highest)
{
    QString ladder;
    double low = lowest;
    for (const StepBand &band : stepBands(type)) {
        const double high = std::min(band.below, highest);
        if (!ladder.isEmpty())
            ladder += QLatin1Char(';');
        ladder += QStringLiteral("%1,%2,%3")
                      .arg(QString::number(low, 'g', 10), QString::number(high, 'g', 10),
                           QString::number(band.step, 'g', 10));
        low = high;
    }
    return ladder;
}

// `price` on the nearest step of its market (never below the first step).
inline double onStep(int type, double price)
{
    const double step = priceStep(type, price);
    return std::round(std::max(std::round(price / step), 1.0) * step * 10000.0) / 10000.0;
}

// The step next to `price` (on a step) going up, or down when `up` is false.
inline double nextStep(int type, double price, bool up)
{
    const double step = up ? priceStep(type, price) : priceStep(type, price - 1e-6);
    return onStep(type, up ? price + step : price - step);
}

// The highest step of market `type` at or below `price` (never below the first step).
inline double stepAtOrBelow(int type, double price)
{
    const double near = onStep(type, price);
    return near > price + 1e-9 ? nextStep(type, near, false) : near;
}

// The decimals a price of market `type` is written with: three in Hong Kong, two elsewhere.
inline int priceDecimals(int type) { return type == 1 ? 3 : 2; }

} // namespace peer
