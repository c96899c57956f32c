#pragma once
// The drop-down list of the financing periods: one 30-high row per period; a click fires
// EventPopPeriodResult with the period's content and id on the settings bus.

#include <QList>
#include <QWidget>

#include "pages/mine/finance_apply/configuration_item.h"

class MyPopPeriodPage : public QWidget
{
    Q_OBJECT
public:
    explicit MyPopPeriodPage(const QList<ConfigurationItem> &items, QWidget *parent = nullptr);

    // Opens the list in the window's pop-up layer under the box `anchor` (26 high, 240 wide):
    // 30 per item up to eight, then 240 high with scrolling.
    static MyPopPeriodPage *showAt(QWidget *anchor, const QList<ConfigurationItem> &items);

    const QList<ConfigurationItem> &items() const { return m_items; }

private:
    QList<ConfigurationItem> m_items;
};
