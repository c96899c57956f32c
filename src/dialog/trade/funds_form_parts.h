#pragma once
// Pieces shared by the money dialogs (deposit, withdrawal, transfer): the themed panel
// background, plain-text labels, the amount field bound to its text controller through the
// amount rule, the card drop-down list and the penalty figures of both confirmations.

#include <QString>
#include <QStringList>
#include <functional>

#include "services/bean/bank_card_list_model.h"

class QAbstractScrollArea;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;
class RaisedButton;
namespace kit {
class TextController;
}

namespace FundsFormParts {

// Fills `panel` with the dialog background of the current theme (call from a theme refresh).
void paintPanel(QWidget *panel);
// Gives `scroll` the terminal's thin themed scroll bar.
void styleScrollBar(QAbstractScrollArea *scroll);
// A plain-text label (server and user text never reads as rich text) of `pixelSize`.
QLabel *label(QWidget *parent, const QString &text, int pixelSize = 14,
              const char *objectName = nullptr);
void setColor(QLabel *label, const QColor &color);

// The centred "取消"/"提交申请" pair at the foot of a money form, 30 apart, each at least 80 by
// 28 and named "cancelButton"/"submitButton".
QHBoxLayout *cancelSubmitRow(QWidget *parent, RaisedButton **cancel, RaisedButton **submit);

// Binds `edit` to `controller`: every edit goes through the amount rule, a refused edit puts
// the previous text back, an accepted one goes to `changed` (which formats it into the
// controller); the field follows the controller with the caret at the end.
void bindAmountField(QLineEdit *edit, kit::TextController &controller,
                     std::function<void(const QString &)> changed);

// A drop-down list of 30-high rows; a click on row i calls `chosen(i)`. Rows are named
// "pickRow".
QWidget *pickList(const QStringList &texts, std::function<void(int)> chosen);
// A card as its row and its field show it: bank name, two blanks, "尾号" and the tail.
QString cardText(const BankCardListModel &card);
// The list of a card drop-down: one 30-high row per card, scrolling past six; a click fires
// `chosen` with that card.
QWidget *cardList(const QList<BankCardListModel> &cards,
                  std::function<void(const BankCardListModel &)> chosen);
// Loads the user's cards of `type` ("1" deposit, "2" withdrawal) with their tails filled in;
// `onCards` gets a non-empty list only (an empty reply keeps what a form shows), a refusal is
// toasted. Nothing happens once `context` is gone.
void loadCards(const QString &type, QObject *context,
               std::function<void(const QList<BankCardListModel> &)> onCards);
// Height of a drop-down of `count` rows of 30, at most `maxRows` rows high.
int listHeight(qsizetype count, int maxRows);

// A server's available figure as a form shows it: cut (never rounded up) to cents, with
// thousands separators, so the figure shown is one the form accepts in full.
QString availableText(double amount);

// The five figures of a penalty confirmation, each grouped with two decimals and followed by
// two blanks and `currency`: current cash, amount, penalty, amount less penalty, current cash
// less amount. Computed from the unrounded values, rounded only when written.
QStringList penaltyFigures(double currentCash, double amount, double interest,
                           const QString &currency);

} // namespace FundsFormParts
