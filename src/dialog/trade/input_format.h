#pragma once
// The amount rule of the deposit and withdrawal forms, applied to every edit: digits and one
// point, at most two decimals, a leading point read as "0.". The thousands separators the
// form inserts after an edit are dropped again by the next one.

#include <QString>

class InputFormat
{
public:
    // The text to show after an edit from `oldText` to `newText`: `oldText` itself when the
    // edit would give a third decimal, otherwise the cleaned new text. The caret goes to its end.
    static QString formatEditUpdate(const QString &oldText, const QString &newText);
};
