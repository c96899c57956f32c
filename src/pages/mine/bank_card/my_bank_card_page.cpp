/*
 * Stacks the operation bar above the card table and leaves decisions to the controller. Button
 * taps and row clicks go to it as plain calls; its changes come back through bind() and redraw
 * both parts from one state, and its dialog requests arrive as a signal that openDialog answers.
 */
#include "pages/mine/bank_card/my_bank_card_page.h"

#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "dialog/mine/bank_card/card_check_organ_page.h"
#include "dialog/mine/bank_card/card_check_pop_page.h"
#include "dialog/mine/bank_card/email_vef_page.h"
#include "dialog/mine/bank_card/my_card_organ_pop_page.h"
#include "dialog/mine/bank_card/my_card_pop_page.h"
#include "pages/mine/bank_card/my_card_list_page.h"
#include "pages/mine/bank_card/my_card_operate_page.h"
#include "widgets/widget_refresh.h"

MyBankCardPage::MyBankCardPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MyBankCardPage"));
    MyBankCardLogic *logic = m_logic.get();
    const MyBankCardState &s = logic->state();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 10);
    column->setSpacing(0);

    // These callbacks hold the bare controller pointer, not a guard, so they must not run once the
    // controller is gone.
    MyCardOperatePage::Actions actions;
    actions.refresh = [logic] { logic->initBankCardListData(); };
    actions.add = [logic] { logic->addCard(); };
    actions.modify = [logic] { logic->modifyCard(); };
    actions.check = [logic] { logic->checkCard(); };
    actions.remove = [logic] { logic->deleteCard(); };
    m_bar
        = new MyCardOperatePage(int(s.cardList.size()), s.organUserType, std::move(actions), this);
    column->addWidget(m_bar);

    m_list = new MyCardListPage(
        s.cardList, s.selectIndex, [logic](int index) { logic->clickBankIndex(index); }, this);
    // The stretch gives the table the height left over by the bar, which is fixed.
    column->addWidget(m_list, 1);

    connect(logic, &MyBankCardLogic::dialogRequested, this, &MyBankCardPage::openDialog);
    logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

void MyBankCardPage::openDialog(MyBankCardLogic::Dialog dialog)
{
    const MyBankCardState &s = m_logic->state();
    switch (dialog) {
    case MyBankCardLogic::Dialog::CheckPersonal:
        m_lastDialog = CardCheckPopPage::open();
        break;
    case MyBankCardLogic::Dialog::CheckOrgan:
        // This is the one dialog opened with the card as an argument. With no card selected
        // nothing opens, and m_lastDialog keeps its former value.
        if (s.selectCard)
            m_lastDialog = CardCheckOrganPage::open(*s.selectCard);
        break;
    case MyBankCardLogic::Dialog::FormPersonal:
        m_lastDialog = MyCardPopPage::open();
        break;
    case MyBankCardLogic::Dialog::FormOrgan:
        m_lastDialog = MyCardOrganPopPage::open();
        break;
    case MyBankCardLogic::Dialog::Delete:
        m_lastDialog = EmailVefPage::open();
        break;
    }
}

void MyBankCardPage::redraw()
{
    const MyBankCardState &s = m_logic->state();
    // Bar and table are fed from the same list, so the count that enables the buttons matches the
    // rows shown.
    m_bar->setCards(int(s.cardList.size()), s.organUserType);
    m_list->setCards(s.cardList, s.selectIndex);
}

void MyBankCardPage::applyTheme()
{
    const QxColorConfig colors;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors.color01);
    setPalette(pal);
}
