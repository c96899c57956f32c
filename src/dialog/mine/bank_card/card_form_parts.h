#pragma once
// Pieces shared by the bank-card forms and their code dialogs: text fields bound to their
// state's text controllers, the gold submit button and the focus reset that ends editing.

#include <functional>

class MyAlertFieldPage;
class QPlainTextEdit;
class QWidget;
class RaisedButton;
namespace kit {
class TextController;
}

namespace CardFormParts {

// The field shows `controller` and follows its changes; every edit goes to `edited`.
void bindLine(MyAlertFieldPage *field, kit::TextController &controller,
              std::function<void(const QString &)> edited);
void bindPlain(QPlainTextEdit *edit, kit::TextController &controller,
               std::function<void(const QString &)> edited);

// The gold "提交" button, 80 by 26, named "submitButton".
RaisedButton *submitButton(QWidget *parent);

// Ends text editing in `dialog` (the focused field loses the focus).
void finishEdit(QWidget *dialog);

// A card or account number holds at least one digit (blanks and hyphens alone are none).
bool isCardNumber(const QString &text);

} // namespace CardFormParts
