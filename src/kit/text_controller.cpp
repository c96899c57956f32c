/*
 * Holds a field's text and caret, and emits changed() only when setText() alters either one.
 */
#include "kit/text_controller.h"

namespace kit {

TextController::TextController(QObject *parent)
    : QObject(parent)
{ }

void TextController::setText(const QString &text, int cursor)
{
    if (text == m_text && cursor == m_cursor)
        return;
    m_text = text;
    m_cursor = cursor;
    emit changed();
}

} // namespace kit
