/*
 * Builds the ratio rows with FinancePopList and reports a choice through the settings bus, so the
 * opener needs no callback or return value to learn it.
 */
#include "pages/mine/finance_apply/my_pop_ratio_page.h"

#include <QDebug>
#include <QVBoxLayout>

#include "dialog/trade/funds_form_parts.h"
#include "pages/mine/finance_apply/finance_pop_list.h"
#include "utils/eventbus/setting_eventbus.h"

MyPopRatioPage::MyPopRatioPage(const QList<ConfigurationItem> &items, QWidget *parent)
    : QWidget(parent)
    , m_items(items)
{
    setObjectName(QStringLiteral("ratioList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The lambda keeps its own copy of the items, so index i is looked up in the same list the
    // rows were built from.
    layout->addWidget(FinancePopList::build(items, 12, [items](int i) {
        qDebug() << "ratio" << i << items.at(i).content;
        settingEventBus().fire(EventPopRatioResult { items.at(i).content, items.at(i).id });
    }));
}

MyPopRatioPage *MyPopRatioPage::showAt(QWidget *anchor, const QList<ConfigurationItem> &items)
{
    auto *list = new MyPopRatioPage(items);
    FinancePopList::show(list, anchor, FundsFormParts::listHeight(items.size(), 8), 240);
    return list;
}
