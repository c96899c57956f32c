/*
 * Stateless helpers that turn amounts and texts into strings, plus an e-mail pattern check. Both
 * amount abbreviations go through one routine and differ only in the decimals kept for small
 * values.
 */
#include "utils/common/qx_utils.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <cmath>

#include "utils/common/app_tool.h"

namespace {

QString bigNum(double value, int smallDecimals)
{
    // Tested first, because an infinity would otherwise pass the comparison below and be shown
    // with a unit.
    if (!std::isfinite(value))
        return QStringLiteral("--");
    if (value > 100000000.0)
        return AppTool::toFixed(value / 100000000.0, 2) + QStringLiteral("亿");
    // The limit is 100000 although the unit is 10000: 50000 stays a grouped number, while 250000
    // is divided to 25 and gets the unit.
    if (value > 100000.0)
        return AppTool::toFixed(value / 10000.0, 2) + QStringLiteral("万");
    return AppTool::formatMoney(value, smallDecimals);
}

} // namespace

QString QxUtils::bigNumChange(double value) { return bigNum(value, 2); }

QString QxUtils::bigNumChangeNoZero(double value) { return bigNum(value, 0); }

bool QxUtils::isEmail(const QString &text)
{
    // Without UseUnicodePropertiesOption \w is ASCII only, as in ECMAScript; the anchored
    // pattern refuses a trailing line feed that "$" alone would let through.
    static const QRegularExpression email(QRegularExpression::anchoredPattern(
        QStringLiteral("\\w+([-+.]\\w+)*@\\w+([-.]\\w+)*\\.\\w+([-.]\\w+)*")));
    return email.match(text).hasMatch();
}

QString QxUtils::stringMD5(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString QxUtils::stringByValueString(const QString &text)
{
    return stringByValueDouble(AppTool::parseNumber(text));
}

QString QxUtils::stringByValueDouble(std::optional<double> value)
{
    // No value gives a null text instead of "0.00", so an unreadable number never looks like a
    // zero amount.
    if (!value)
        return QString();
    return AppTool::toFixed(*value, 2);
}
