/*
 * Cleans an edited amount by dropping other characters, then settles the decimal point on what is
 * left.
 */
#include "dialog/trade/input_format.h"

QString InputFormat::formatEditUpdate(const QString &oldText, const QString &newText)
{
    QString kept;
    kept.reserve(newText.size());
    for (const QChar c : newText) {
        if ((c >= u'0' && c <= u'9') || c == u'.')
            kept += c;
    }
    if (kept.startsWith(u'.'))
        return QStringLiteral("0.");
    const qsizetype point = kept.indexOf(u'.');
    if (point < 0)
        return kept;
    // Everything after the first point counts, later points included: "12.34." is refused.
    if (kept.size() - point - 1 > 2)
        return oldText;
    // A second point ends the text: "1.2." becomes "1.2", and "1.." becomes "1.".
    const qsizetype second = kept.indexOf(u'.', point + 1);
    if (second < 0)
        return kept;
    return kept.left(second);
}
