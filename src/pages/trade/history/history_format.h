#pragma once
// Helpers shared by the history sub-pages: date texts, number cells, the profit-and-loss
// colour, toasts, the push-reload's closing of the loading indicator and the export pages.

#include <QColor>
#include <QDate>
#include <QString>

namespace historyfmt {

inline constexpr QRgb kRise = 0xFFFB5B51;
inline constexpr QRgb kFall = 0xFF27BB81;

// "yyyy-MM-dd" of a local date.
QString dateText(const QDate &date);
// Today's date text, from the application's clock.
QString todayText();
// "+" before a value above 0, then the value grouped with 2 decimals.
QString profitText(double value);
// Rise above 0, fall below 0, the palette's text colour at 0.
QColor profitColor(double value);
// A summary number: grouped with `decimals`; absent, "null" or not a number gives "--".
QString summaryNumber(const QString &text, int decimals);
// Before a silent reload on a push: the loading indicator of a running load goes away.
void closeLoadingForPush();
// Opens the export page `path` with the range, the filter and the user id (the address holds
// the session token and goes to the browser only).
void exportWeb(const QString &path, const QString &codeOrName, const QString &start,
               const QString &end);

} // namespace historyfmt
