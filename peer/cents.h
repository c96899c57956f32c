#pragma once
// Money of the peer's books: amounts rounded to the cent, and their text with two decimals.

#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cmath>

namespace peer {

inline double cents(double v) { return std::round(v * 100.0) / 100.0; }

inline QString moneyText(double v) { return QString::number(cents(v), 'f', 2); }

// True when decimal text (an optional sign, digits with an optional point, an optional
// exponent) names a whole number of cents exactly as written: at most two decimals once its
// trailing zeros and its exponent are counted ("10.50", "1.2e1" are; "10.0000000001" is not,
// though a double holds it within a hair of 10).
inline bool wholeCentsText(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^[+-]?([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]{1,9}))?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch() || (match.capturedLength(1) == 0 && match.capturedLength(2) == 0))
        return false;
    QString digits = match.captured(1) + match.captured(2);
    // The power of ten of the last digit, negated: 2 for cents.
    qint64 places = match.capturedLength(2) - match.captured(3).toLongLong();
    while (digits.endsWith(u'0')) {
        digits.chop(1);
        --places;
    }
    return digits.isEmpty() || places <= 2;
}

// True when `v`, as its shortest text that reads back as the same double, is a whole number of
// cents: an amount with at most two decimals, judged as it was written, not to a tolerance.
inline bool wholeCents(double v)
{
    return std::isfinite(v)
        && wholeCentsText(QString::number(v, 'g', QLocale::FloatingPointShortest));
}

// Why the books refuse an amount of money a client asks to move with more than two decimals.
inline QString pastTheCentMessage() { return QStringLiteral("金额最多两位小数"); }

} // namespace peer
