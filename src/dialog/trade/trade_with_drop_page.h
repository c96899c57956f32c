#pragma once
// The withdrawal dialog "提现": the securities account, the currency and its withdrawable
// amount, the amount, the card paid to, and the submit (through the penalty confirmation
// when a penalty rate applies).

#include <QWidget>

#include "dialog/trade/trade_with_drop_logic.h"
#include "kit/registry.h"

class ChooseBoxPage;
class FieldDisablePage;
class MyAlertButtonPage;
class QLabel;
class QLineEdit;
class RaisedButton;

class TradeWithDropPage : public QWidget
{
    Q_OBJECT
public:
    explicit TradeWithDropPage(QWidget *parent = nullptr);

    // The withdrawal road's entry: opens the dialog in the window's overlay (a tap outside
    // does not close it) and returns it; the overlay owns it.
    static TradeWithDropPage *open();

    TradeWithDropLogic *logic() const { return m_logic.get(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showWithDropBankCard();
    void confirm(const CashFxArgs &args);
    void redraw();
    void applyTheme();

    kit::Registered<TradeWithDropLogic> m_logic;
    QLabel *m_notice = nullptr;
    FieldDisablePage *m_account = nullptr;
    QList<ChooseBoxPage *> m_currency;
    QLabel *m_canCash = nullptr;
    QLabel *m_all = nullptr;
    QLineEdit *m_money = nullptr;
    MyAlertButtonPage *m_card = nullptr;
    QLabel *m_bank = nullptr;
    QList<QLabel *> m_labels;
    QList<QLabel *> m_notes;
    RaisedButton *m_cancel = nullptr;
    RaisedButton *m_submit = nullptr;
};
