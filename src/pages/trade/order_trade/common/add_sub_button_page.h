#pragma once
// The labelled number field of the order forms, with a minus button inside its left end and a
// plus button inside its right end. The text lives in the form's TextController; every user
// edit passes three filters (length, allowed characters, decimals), program text does not.

#include <QColor>
#include <QWidget>
#include <functional>

#include "utils/common/editing_value.h"

class QLabel;
class QLineEdit;
class QAbstractButton;
namespace kit {
class TextController;
}

// Arguments of AddSubButtonPage.
struct AddSubButtonPageArgs
{
    QString labelText; // translated by the caller
    QColor labelColor; // label and the two signs
    kit::TextController *controller = nullptr;
    int digitInt = 0; // decimals allowed; 0 makes a quantity field
    QColor textColor;
    QString hintText;
    QColor hintColor;
    QColor borderColor;
    std::function<void(const QString &)> onValueChanged;
    std::function<void(bool)> onAddSub; // true plus, false minus
    int fieldWidth = 200;
    // Width of the label's column, the field starting right after it (a form's caption
    // column); 0: the label's own width and a 10-px gap.
    int labelWidth = 0;
};

class AddSubButtonPage : public QWidget
{
    Q_OBJECT
public:
    using Args = AddSubButtonPageArgs;
    static constexpr int kMaxLength = 20;
    static constexpr int kHeight = 32;
    static constexpr int kCaptionPixels = 14; // the label's text size

    explicit AddSubButtonPage(Args args, QWidget *parent = nullptr);

    // The text field; the form gives it the focus (arrow keys, Tab ring).
    QLineEdit *field() const { return m_field; }
    QAbstractButton *minusButton() const { return m_minus; }
    QAbstractButton *plusButton() const { return m_plus; }
    QColor outlineColor() const;

    // What a user edit from `previous` to `proposed` leaves in a field with `digitInt`
    // decimals: cut to kMaxLength characters, stripped to digits (and "." when decimals are
    // allowed), then the decimal-text rule.
    static EditingValue filterEdit(const EditingValue &previous, const EditingValue &proposed,
                                   int digitInt);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showController();
    void restyle();

    Args m_args;
    QLabel *m_label = nullptr;
    QLineEdit *m_field = nullptr;
    QAbstractButton *m_minus = nullptr;
    QAbstractButton *m_plus = nullptr;
    EditingValue m_accepted;
};
