/*
 * Decodes an instrument's trading rules and finds the price tick for a given price. The tick
 * ladder arrives as plain text in `minUnitStr` and is parsed anew on each getMinChangeResult()
 * call, which is static and uses nothing but its arguments.
 */
#include "services/bean/min_change_model.h"

#include <QStringList>
#include <cmath>
#include <optional>

const codec::Schema<MinChangeModel> &MinChangeModel::schema()
{
    // Three keys are read under one name and written under another: "handsnum", "maxvalue" and
    // "marginRate". writeOrder() lists the written names, so a renamed or added key must be
    // changed there too. "marginRate" is the only key without a fallback.
    static const auto s = codec::Schema<MinChangeModel>()
                              .field("configId", &MinChangeModel::configId, 0)
                              .field("currency", &MinChangeModel::currency, QStringLiteral("CNY"))
                              .field("handsnum", &MinChangeModel::handsNum, 100)
                              .writeAs("handsNum")
                              .field("minValue", &MinChangeModel::minValue, 100)
                              .field("maxvalue", &MinChangeModel::maxValue, 100000)
                              .writeAs("maxValue")
                              .field("maxNum", &MinChangeModel::maxNum, 1000000)
                              .field("stockType", &MinChangeModel::stockType, 1)
                              .field("qifiState", &MinChangeModel::qifiState, 0)
                              .field("minUnitStr", &MinChangeModel::minUnitStr, QString())
                              .field("isTradeTime", &MinChangeModel::isTradeTime, 0)
                              .field("marginRate", &MinChangeModel::rate)
                              .writeAs("rate")
                              .field("kynum", &MinChangeModel::kynum, 0)
                              .writeOrder({ "configId", "currency", "handsNum", "maxNum",
                                            "maxValue", "minValue", "qifiState", "stockType",
                                            "minUnitStr", "isTradeTime", "rate", "kynum" });
    return s;
}

namespace {

// A decimal number of the ladder; nullopt for anything else (empty, letters, inf, nan).
std::optional<double> ladderNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

double MinChangeModel::getMinChangeResult(const QString &minUnitStr, double price)
{
    const QStringList segments = minUnitStr.split(QLatin1Char(';'));
    double result = 0;
    for (const QString &segment : segments) {
        const QStringList parts = segment.split(QLatin1Char(','));
        // Skips malformed segments, including the empty one that a trailing semicolon leaves.
        if (parts.size() != 3)
            continue;
        const auto low = ladderNumber(parts.at(0));
        const auto high = ladderNumber(parts.at(1));
        // Both bounds are inclusive and the first match wins: with "0,10,0.01;10,100,0.05" a price
        // of 10 gets 0.01 and 50 gets 0.05. Written as a negated range test, it also skips every
        // segment for a NaN price.
        if (!low || !high || !(*low <= price && price <= *high))
            continue;
        result = ladderNumber(parts.at(2)).value_or(0);
        break;
    }
    // Zero means no tick yet, either because no segment matched or because the matching one had no
    // usable tick. In the ladder above, 200 lies outside and takes the last tick, 0.05. split()
    // returns at least one element even for empty text, so last() has something to return.
    if (result == 0) {
        const QStringList last = segments.last().split(QLatin1Char(','));
        if (last.size() == 3)
            result = ladderNumber(last.at(2)).value_or(0);
    }
    return result == 0 ? 0.01 : result;
}
