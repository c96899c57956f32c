/*
 * Wraps the shared pop-up list for the configured ratios and publishes the clicked one on the
 * finance bus, so it needs no pointer to the controller.
 */
#include "dialog/finance/contract_change/my_port_change.h"

#include <QDebug>
#include <QVBoxLayout>

#include "dialog/trade/funds_form_parts.h"
#include "pages/mine/finance_apply/finance_pop_list.h"
#include "utils/eventbus/event_finance_select_result.h"

MyPortChange::MyPortChange(const QList<ConfigurationItem> &items, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("portList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The click handler keeps its own copy of the items, since the caller's list may change or go
    // before a click.
    layout->addWidget(FinancePopList::build(items, 14, [items](int i) {
        qDebug() << "ratio" << i << items.at(i).content;
        eventFinanceBus().fire(EventFinancePortResult { items.at(i).content });
    }));
}

MyPortChange *MyPortChange::showAt(QWidget *anchor, const QList<ConfigurationItem> &items,
                                   int width)
{
    auto *list = new MyPortChange(items);
    // Four ratios give a height of 120; eight stay at 180.
    FinancePopList::show(list, anchor, FundsFormParts::listHeight(items.size(), 6), width);
    return list;
}
