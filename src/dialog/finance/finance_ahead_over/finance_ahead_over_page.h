#pragma once
// The early-termination agreement "签署融资提前终止协议" of a contract awaiting the client's
// signature: box 1 accepts the confirmation letter (its link shows the letter), box 2 asks for
// a withdrawal once the financing has ended, "同意并确认" signs. Every opening starts with both
// boxes unticked; the close icon and a successful signature close it and end its controller.

#include <QAbstractButton>
#include <QWidget>

#include "dialog/finance/finance_ahead_over/finance_ahead_over_logic.h"
#include "kit/registry.h"

class QLabel;
class QPushButton;
class RaisedButton;

class FinanceAheadOverPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 390;
    static constexpr QRgb kUnticked = 0xFF7F8D9B;
    static constexpr QRgb kTicked = 0xFFF4B019;

    explicit FinanceAheadOverPage(qint64 applyId, QWidget *parent = nullptr);

    // Shows the dialog modally in the window's overlay; a tap outside does not close it.
    static FinanceAheadOverPage *open(qint64 applyId);

    qint64 applyId() const { return m_applyId; }
    FinanceAheadOverLogic *logic() const { return m_logic.get(); }
    QAbstractButton *boxOne() const { return m_boxOne; }
    QAbstractButton *boxTwo() const { return m_boxTwo; }
    QPushButton *link() const { return m_link; }
    RaisedButton *confirmButton() const { return m_confirm; }

private:
    void close();
    void redraw();
    void applyTheme();

    qint64 m_applyId;
    kit::Registered<FinanceAheadOverLogic> m_logic { this };
    QLabel *m_intro = nullptr;
    QAbstractButton *m_boxOne = nullptr;
    QAbstractButton *m_boxTwo = nullptr;
    QPushButton *m_link = nullptr;
    QLabel *m_agreement = nullptr;
    QLabel *m_withdraw = nullptr;
    RaisedButton *m_confirm = nullptr;
};
