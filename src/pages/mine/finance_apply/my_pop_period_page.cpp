/*
 * Shows the period choices as a drop-down list and announces a pick on the settings event bus, so
 * the list knows nothing of the form that opened it.
 */
#include "pages/mine/finance_apply/my_pop_period_page.h"

#include <QDebug>
#include <QVBoxLayout>

#include "dialog/trade/funds_form_parts.h"
#include "pages/mine/finance_apply/finance_pop_list.h"
#include "utils/eventbus/setting_eventbus.h"

MyPopPeriodPage::MyPopPeriodPage(const QList<ConfigurationItem> &items, QWidget *parent)
    : QWidget(parent)
    , m_items(items)
{
    setObjectName(QStringLiteral("periodList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The callback holds its own copy of the items, so row i stays valid even if the state's list
    // is reloaded meanwhile.
    layout->addWidget(FinancePopList::build(items, 12, [items](int i) {
        qDebug() << "period" << i << items.at(i).content;
        settingEventBus().fire(EventPopPeriodResult { items.at(i).content, items.at(i).id });
    }));
}

MyPopPeriodPage *MyPopPeriodPage::showAt(QWidget *anchor, const QList<ConfigurationItem> &items)
{
    auto *list = new MyPopPeriodPage(items);
    FinancePopList::show(list, anchor, FundsFormParts::listHeight(items.size(), 8), 240);
    return list;
}
