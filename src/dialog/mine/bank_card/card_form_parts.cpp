/*
 * Ties text widgets to the text controllers of a dialog's state in both directions, and holds
 * small helpers for the bank-card forms. Typing goes from the widget to the caller's callback, and
 * a controller change goes back to the widget; comparing the texts first keeps the two from
 * setting each other off. The controllers are held by reference, so they must live as long as the
 * widget can report edits.
 */
#include "dialog/mine/bank_card/card_form_parts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

#include "kit/text_controller.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/raised_button.h"

namespace CardFormParts {

// A text from the state (a card's stored number may hold letters or dashes) is shown as it is
// (the field's own write): the field's typing rule only judges what the user types.
void bindLine(MyAlertFieldPage *field, kit::TextController &controller,
              std::function<void(const QString &)> edited)
{
    QLineEdit *edit = field->controller();
    field->setText(controller.text());
    // QLineEdit emits textEdited for user input but not for setText(), so writing the controller's
    // text into the field does not call `edited` back.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edited](const QString &text) { edited(text); });
    QObject::connect(&controller, &kit::TextController::changed, edit, [field, edit, &controller] {
        if (edit->text() != controller.text())
            field->setText(controller.text());
    });
}

void bindPlain(QPlainTextEdit *edit, kit::TextController &controller,
               std::function<void(const QString &)> edited)
{
    if (edit->toPlainText() != controller.text())
        edit->setPlainText(controller.text());
    // QPlainTextEdit's textChanged also fires for setPlainText(), so the comparison filters out
    // the echo: when the controller goes from "A" to "AB", the box is set to "AB", equals the
    // controller and reports nothing.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, &controller, edited] {
        const QString text = edit->toPlainText();
        if (edited && text != controller.text())
            edited(text);
    });
    QObject::connect(&controller, &kit::TextController::changed, edit, [edit, &controller] {
        if (edit->toPlainText() != controller.text())
            edit->setPlainText(controller.text());
    });
}

RaisedButton *submitButton(QWidget *parent)
{
    auto *button = new RaisedButton("提交", parent);
    button->setObjectName(QStringLiteral("submitButton"));
    button->setFixedSize(80, 26);
    button->setShape(4, 0);
    button->setColors(QColor(0xFFFCBD31), QColor(0xFF222222));
    return button;
}

void finishEdit(QWidget *dialog)
{
    if (QWidget *focused = dialog->focusWidget())
        focused->clearFocus();
}

bool isCardNumber(const QString &text)
{
    // Counts ASCII digits only: "12-3" passes, while an empty text or " - " does not.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace CardFormParts
