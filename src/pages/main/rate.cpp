/*
 * Turns a market or a pair of currencies into the name of a rate entry and reads that entry as a
 * number. All lookups end in rateOf(), and whatever cannot be resolved counts as 1, which leaves
 * an amount unchanged.
 */
#include "pages/main/rate.h"

#include <cmath>

#include "kit/registry.h"
#include "pages/splash/splash_logic.h"

namespace {

// Type 2 with side "SELL" gives "RATE_USD_HKD_STOCK_SELL". An empty result means that no
// conversion applies.
QString positionRateKey(qint64 type, const QString &side)
{
    switch (type) {
    case 2:
        return QStringLiteral("RATE_USD_HKD_STOCK_") + side;
    case 3:
        return QStringLiteral("RATE_CNY_HKD_STOCK_") + side;
    default:
        return {};
    }
}

double positionRate(qint64 type, const QString &side, const RateMap &rates)
{
    const QString key = positionRateKey(type, side);
    return key.isEmpty() ? 1.0 : rateOf(rates, key);
}

} // namespace

double rateOf(const RateMap &rates, const QString &key)
{
    // The rate is stored as text: "0.92" gives 0.92, while a missing or empty entry gives 1.
    const RateInfo *entry = rates.find(key);
    if (!entry || entry->value.isEmpty())
        return 1.0;
    bool ok = false;
    const double value = entry->value.toDouble(&ok);
    // A malformed rate would turn every converted figure into nonsense: count it as 1.
    if (!ok || !std::isfinite(value))
        return 1.0;
    return value;
}

double getSellRate(qint64 type, const RateMap &rates)
{
    return positionRate(type, QStringLiteral("SELL"), rates);
}

double getBuyRate(qint64 type, const RateMap &rates)
{
    return positionRate(type, QStringLiteral("BUY"), rates);
}

double getOptionRate(const QString &from, const QString &to, const QString &side,
                     const RateMap &rates)
{
    return rateOf(rates, QStringLiteral("RATE_%1_%2_STOCK_%3").arg(from, to, side));
}

// Without a registered SplashLogic there is no rate map to read.
double getOptionRate(const QString &from, const QString &to, const QString &side)
{
    SplashLogic *splash = kit::Registry::instance().find<SplashLogic>();
    if (!splash)
        return 1.0;
    return getOptionRate(from, to, side, splash->state().rateMaps);
}
