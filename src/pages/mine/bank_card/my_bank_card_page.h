#pragma once
// The bank-card tab of the mine page: the operation bar above the card table. It opens the
// card dialogs its controller asks for.

#include <QPointer>
#include <QWidget>

#include "kit/registry.h"
#include "pages/mine/bank_card/my_bank_card_logic.h"

class MyCardListPage;
class MyCardOperatePage;

class MyBankCardPage : public QWidget
{
    Q_OBJECT
public:
    explicit MyBankCardPage(QWidget *parent = nullptr);

    MyBankCardLogic *logic() const { return m_logic.get(); }
    MyCardOperatePage *operateBar() const { return m_bar; }
    MyCardListPage *list() const { return m_list; }
    // The dialog opened last (null once it is gone).
    QWidget *lastDialog() const { return m_lastDialog; }

private:
    void openDialog(MyBankCardLogic::Dialog dialog);
    void redraw();
    void applyTheme();

    kit::Registered<MyBankCardLogic> m_logic { this };
    MyCardOperatePage *m_bar = nullptr;
    MyCardListPage *m_list = nullptr;
    QPointer<QWidget> m_lastDialog;
};
