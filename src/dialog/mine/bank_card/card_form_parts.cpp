#include "dialog/mine/bank_card/card_form_parts.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "kit/text_controller.h"
#include "widgets/raised_button.h"

namespace CardFormParts {

void bindLine(QLineEdit *edit, kit::TextController &controller,
              std::function<void(const QString &)> edited)
{
    edit->setText(controller.text());
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edited](const QString &text) { edited(text); });
    QObject::connect(&controller, &kit::TextController::changed, edit, [edit, &controller] {
        if (edit->text() != controller.text())
            edit->setText(controller.text());
    });
}

void bindPlain(QPlainTextEdit *edit, kit::TextController &controller,
               std::function<void(const QString &)> edited)
{
    edit->setPlainText(controller.text());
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

} // namespace CardFormParts
