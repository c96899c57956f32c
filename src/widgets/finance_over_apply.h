#pragma once
// The early-termination estimate "融资终止申请": the server's estimate of the current
// principal, the penalty interest and the funds left to draw, and the question whether to
// submit the termination. "确定" runs the submission; the dialog closes when the submission
// says so (carried out, or not known) and stays open after a refusal. One submission at a time.

#include <QWidget>
#include <functional>

class QLabel;
class RaisedButton;

class FinanceOverApply : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 390;
    static constexpr int kHeight = 344;
    // Runs the submission; `finished(true)` closes the dialog, `finished(false)` re-arms it.
    using Confirm = std::function<void(std::function<void(bool ok)> finished)>;

    // The amounts are texts with two decimals; the dialog groups them.
    FinanceOverApply(Confirm onConfirm, const QString &currentMoney,
                     const QString &penaltyInterest, const QString &drawTotal,
                     QWidget *parent = nullptr);

    // Shows the dialog modally in the window's overlay; a tap outside closes it.
    static FinanceOverApply *open(Confirm onConfirm, const QString &currentMoney,
                                  const QString &penaltyInterest, const QString &drawTotal);

    // The three amounts as shown.
    QStringList amounts() const;
    RaisedButton *confirmButton() const { return m_confirm; }
    RaisedButton *cancelButton() const { return m_cancel; }

private:
    void confirm();
    void applyTheme();

    Confirm m_onConfirm;
    bool m_submitting = false;
    QLabel *m_text = nullptr;
    QList<QLabel *> m_labels;
    QList<QLabel *> m_amounts;
    QLabel *m_note = nullptr;
    QLabel *m_question = nullptr;
    RaisedButton *m_cancel = nullptr;
    RaisedButton *m_confirm = nullptr;
};
