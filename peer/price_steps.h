#pragma once
// The exchanges' price steps: Hong Kong's tick table, a cent for US shares and A-shares. Every
// price the peer quotes, books or fills at lies on one.

#include <algorithm>
#include <cmath>

namespace peer {

// The step at `price` for market `type` (1 Hong Kong, 2 US, 3 A-shares).
inline double priceStep(int type, double price)
{
    if (type != 1)
        return 0.01;
    struct Tick
    {
        double below;
        double step;
    };
    static constexpr Tick kTicks[] = {
        { 0.25, 0.001 }, { 0.5, 0.005 }, { 10, 0.01 }, { 20, 0.02 },  { 100, 0.05 },
        { 200, 0.1 },    { 500, 0.2 },   { 1000, 0.5 }, { 2000, 1.0 }, { 5000, 2.0 },
    };
    for (const Tick &t : kTicks) {
        if (price < t.below - 1e-9)
            return t.step;
    }
    return 5.0;
}

// `price` on the nearest step of its market (never below the first step).
inline double onStep(int type, double price)
{
    const double step = priceStep(type, price);
    return std::round(std::max(std::round(price / step), 1.0) * step * 1000.0) / 1000.0;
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
