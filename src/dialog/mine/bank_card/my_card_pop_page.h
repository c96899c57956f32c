#pragma once
// Personal bank-card form (add or modify, as the bank-card tab's state says), 360 x 410: name,
// card number, bank and either country, province, city and branch or, for an other bank, one
// details box; "提交" opens the e-mail code step.

#include <QWidget>

#include "dialog/mine/bank_card/my_card_pop_logic.h"
#include "kit/registry.h"

class FieldDisablePage;
class MyAlertButtonPage;
class MyAlertFieldPage;
class MyBankOtherPage;
class RaisedButton;

class MyCardPopPage : public QWidget
{
    Q_OBJECT
public:
    explicit MyCardPopPage(QWidget *parent = nullptr);

    // Builds the dialog and shows it modally on the overlay; a tap outside does not close it.
    static MyCardPopPage *open();

    MyCardPopLogic *logic() const { return m_logic.get(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void openPicker(MyCardPopLogic::Picker picker);
    void close();
    void redraw();
    void applyTheme();

    kit::Registered<MyCardPopLogic> m_logic;
    FieldDisablePage *m_name = nullptr;
    MyAlertFieldPage *m_cardNo = nullptr;
    MyAlertButtonPage *m_bank = nullptr;
    MyAlertButtonPage *m_country = nullptr;
    MyAlertButtonPage *m_province = nullptr;
    MyAlertButtonPage *m_city = nullptr;
    MyAlertFieldPage *m_branch = nullptr;
    MyBankOtherPage *m_detail = nullptr;
    RaisedButton *m_submit = nullptr;
};
