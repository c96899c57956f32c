#pragma once
// The institution transfer dialog "机构内转": out account, currency with its reference amount,
// amount, in account and remark, and the submit (through the transfer penalty confirmation
// when a penalty rate applies).

#include <QWidget>

#include "dialog/mine/my_transfer_logic.h"
#include "kit/registry.h"

class ChooseBoxPage;
class FieldDisablePage;
class MyAlertButtonPage;
class MyAlertFieldPage;
class QLabel;
class RaisedButton;

class MyTransferPage : public QWidget
{
    Q_OBJECT
public:
    explicit MyTransferPage(QWidget *parent = nullptr);

    // The transfer road's entry: opens the dialog in the window's overlay (a tap outside does
    // not close it) and returns it; the overlay owns it.
    static MyTransferPage *open();

    MyTransferLogic *logic() const { return m_logic.get(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void openPicker(bool isOut);
    void redraw();
    void applyTheme();

    kit::Registered<MyTransferLogic> m_logic;
    FieldDisablePage *m_name = nullptr;
    MyAlertButtonPage *m_out = nullptr;
    QLabel *m_currencyLabel = nullptr;
    QList<ChooseBoxPage *> m_currency;
    QLabel *m_referenceLabel = nullptr;
    QLabel *m_reference = nullptr;
    MyAlertFieldPage *m_money = nullptr;
    MyAlertButtonPage *m_in = nullptr;
    MyAlertFieldPage *m_remark = nullptr;
    QLabel *m_note = nullptr;
    RaisedButton *m_submit = nullptr;
};
