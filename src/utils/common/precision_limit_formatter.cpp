/*
 * Decides what an amount or price field holds after an edit. formatEditUpdate is a pure function
 * from the old and proposed values to the one to keep, and install ties it to a field through a
 * shared record of the last value. The order of its tests matters, because the first that applies
 * decides.
 */
#include "utils/common/precision_limit_formatter.h"

#include <QLineEdit>
#include <QPointer>

PrecisionLimitFormatter::PrecisionLimitFormatter(int scale, const QString &pattern)
    : m_scale(scale)
    , m_pattern(pattern)
{ }

EditingValue PrecisionLimitFormatter::formatEditUpdate(const EditingValue &oldValue,
                                                       const EditingValue &newValue) const
{
    const QString &t = newValue.text;
    if (t.startsWith(QLatin1Char('.')))
        return { QStringLiteral("0."), 2 };
    // Tested before the pattern, so a field can be cleared even if the pattern needs a character.
    if (t.isEmpty())
        return { QString(), 0 };
    // One match anywhere in the text is enough, so a pattern that must cover the whole text needs
    // its own anchors. An invalid pattern refuses any text that gets this far.
    if (!m_pattern.isValid() || !m_pattern.match(t).hasMatch())
        return oldValue;
    // "05" falls back to "0". isDigit also accepts digits of other scripts, so the code limit
    // narrows the test to ASCII.
    if (t.startsWith(QLatin1Char('0')) && t.size() > 1 && t.at(1).isDigit()
        && t.at(1).unicode() < 128)
        return { QStringLiteral("0"), 1 };
    if (t.startsWith(QLatin1Char('0')) && m_scale == 0)
        return { QStringLiteral("0"), 1 };
    const qsizetype points = t.count(QLatin1Char('.'));
    if (points > 1)
        return oldValue;
    // Counts the characters after the point: "12.345" has 6 - 1 - 2 = 3, too many for a scale of
    // 2, while "12." has 0 and passes.
    if (points == 1 && t.size() - 1 - t.indexOf(QLatin1Char('.')) > m_scale)
        return oldValue;
    return newValue;
}

void PrecisionLimitFormatter::install(QLineEdit *edit) const
{
    // The field remembers the last accepted value; each user edit is checked against it.
    auto previous
        = std::make_shared<EditingValue>(EditingValue { edit->text(), edit->cursorPosition() });
    // The handler keeps its own copy, so this object may be destroyed after install.
    const PrecisionLimitFormatter filter = *this;
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit, previous, filter](const QString &text) {
                         const EditingValue proposed { text, edit->cursorPosition() };
                         const EditingValue kept = filter.formatEditUpdate(*previous, proposed);
                         if (kept.text != text) {
                             // Keeps setText from emitting textChanged, so other listeners of the
                             // field are not told of this replacement.
                             const QSignalBlocker blocker(edit);
                             edit->setText(kept.text);
                         }
                         // Comes after setText, which moves the caret to the end.
                         if (kept.cursor >= 0)
                             edit->setCursorPosition(std::min<int>(kept.cursor, kept.text.size()));
                         *previous = kept;
                     });
    // Text set by the program (clearing a form, filling a value) becomes the accepted value.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, previous](const QString &text) {
        if (text != previous->text)
            *previous = { text, edit->cursorPosition() };
    });
}
