/*
 * Turns a list of accounts into clickable rows and sends the clicked account out as an event, so
 * the picker needs no link to the form that opened it.
 */
#include "dialog/mine/my_transfer_pop_page.h"

#include <QVBoxLayout>
#include <memory>

#include "dialog/trade/funds_form_parts.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "widgets/pop_toast_manager.h"

MyTransferPopPage::MyTransferPopPage(const QList<MyTransferListModel> &accounts, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("transferAccountList"));
    QStringList texts;
    for (const MyTransferListModel &account : accounts)
        texts << account.organCode + QStringLiteral("   ") + account.name;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Row i stands for account i, so the texts must keep the order of the accounts. The lambda
    // holds its own copy of the list, which stays valid if the form's list is replaced meanwhile.
    layout->addWidget(FundsFormParts::pickList(texts, [accounts](int i) {
        eventPopBus().fire(
            EventPopTransferResult { std::make_shared<const MyTransferListModel>(accounts.at(i)) });
    }));
}

MyTransferPopPage *MyTransferPopPage::showAt(QWidget *box,
                                             const QList<MyTransferListModel> &accounts)
{
    auto *list = new MyTransferPopPage(accounts);
    const QPoint at = PopToastManager::anchorOf(box);
    PopToastManager::instance()->buildUI(list, box, at.x(), at.y(),
                                         FundsFormParts::listHeight(accounts.size(), 10), 0,
                                         box ? box->height() : 0, box ? box->width() : 0);
    return list;
}
