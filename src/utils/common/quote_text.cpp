/*
 * Checks each figure against its quote_bounds test and formats it only if it passes; otherwise the
 * text is none().
 */
#include "utils/common/quote_text.h"

#include "services/bean/quote_bounds.h"
#include "utils/common/app_tool.h"
#include "utils/common/qx_utils.h"

QString QuoteText::tradeLevel(double value, int decimals)
{
    return quote_bounds::isTradeLevel(value) ? AppTool::toFixed(value, decimals) : none();
}

QString QuoteText::level(double value, int decimals)
{
    return quote_bounds::isLevel(value) ? AppTool::toFixed(value, decimals) : none();
}

QString QuoteText::change(double value, int decimals, bool plus, const QString &suffix)
{
    // Returning here keeps the sign and suffix off "--". The "+" goes in front whatever the
    // value's sign, so callers set plus only for a rise.
    if (!quote_bounds::isPrice(value))
        return none();
    const QString text = AppTool::toFixed(value, decimals) + suffix;
    return plus ? QLatin1Char('+') + text : text;
}

QString QuoteText::count(double value, int smallDecimals)
{
    if (!quote_bounds::isVolume(value))
        return none();
    return smallDecimals == 0 ? QxUtils::bigNumChangeNoZero(value) : QxUtils::bigNumChange(value);
}

QString QuoteText::count(qint64 value, int smallDecimals)
{
    // The bound is checked on the integer, before the conversion to double can round it.
    return quote_bounds::isCount(value) ? count(double(value), smallDecimals) : none();
}
