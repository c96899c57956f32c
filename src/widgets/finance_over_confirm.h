#pragma once
// The confirmation letter of an early termination "融资提前终止确认书": the client's name, the
// termination trading day and the amounts, in five paragraphs. No buttons; the close icon (and,
// where it was opened so, a tap outside) closes it.

#include <QStringList>
#include <QWidget>

#include "dialog/finance/finance_ahead_over/finance_ahead_over_state.h"

class QLabel;

class FinanceOverConfirm : public QWidget
{
    Q_OBJECT
public:
    // The amounts of `letter` are texts with two decimals; the letter groups them.
    explicit FinanceOverConfirm(const FinanceOverLetter &letter, QWidget *parent = nullptr);

    static FinanceOverConfirm *open(const FinanceOverLetter &letter, bool dismissOnTapOutside);

    // The five paragraphs as shown, without their indent.
    QStringList paragraphs() const;

private:
    void applyTheme();

    FinanceOverLetter m_letter;
    QList<QLabel *> m_paragraphs;
};
