#pragma once
// Abbreviation of large volumes, the e-mail check, MD5 of passwords and amount texts.

#include <QString>
#include <optional>

class QxUtils
{
public:
    // Above 100,000,000: in units of "亿"; above 100,000: in units of "万" (two decimals);
    // otherwise the grouped value with two decimals.
    static QString bigNumChange(double value);
    // As bigNumChange, with no decimals below the thresholds.
    static QString bigNumChangeNoZero(double value);
    // The whole text is an e-mail address (ASCII word characters, as the server checks it).
    static bool isEmail(const QString &text);
    // MD5 of the UTF-8 bytes, 32 lower-case hexadecimal digits.
    static QString stringMD5(const QString &text);
    // The text read as a number, written with two decimals; empty when it is not a number.
    static QString stringByValueString(const QString &text);
    static QString stringByValueDouble(std::optional<double> value);
};
