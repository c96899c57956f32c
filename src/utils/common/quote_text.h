#pragma once
// The texts of a quote's figures, one form for every screen that shows a quote (lists, stock
// page, order book, index bar, trade page, positions). A figure the terminal holds as unknown
// (quote_bounds.h: not finite, past the bounds, a negative level or a negative count, a trade
// price of 0) reads "--" wherever it is shown.

#include <QString>

class QuoteText
{
public:
    static QString none() { return QStringLiteral("--"); }

    // A price an instrument trades or is valued at (last, open, high, low or previous close,
    // average, index level, a position's price) with `decimals` decimals; 0 is no price and
    // reads "--" (quote_bounds::isTradeLevel).
    static QString tradeLevel(double value, int decimals);
    // A book price or a limit with `decimals` decimals; 0 (an empty level, a limit not given)
    // reads as a figure.
    static QString level(double value, int decimals);
    // A change, change rate or signed ratio with `decimals` decimals; when the text is a figure,
    // a "+" in front of it if `plus` is set and `suffix` (a "%") after it.
    static QString change(double value, int decimals, bool plus = false,
                          const QString &suffix = {});
    // A count (volume, book quantity, share total) in the large-number form: "亿" and "万"
    // with two decimals, below them grouped with `smallDecimals` decimals.
    static QString count(double value, int smallDecimals = 0);
    static QString count(qint64 value, int smallDecimals = 0);
};
