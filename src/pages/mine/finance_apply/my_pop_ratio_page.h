#pragma once
// The drop-down list of the financing ratios: one 30-high row per ratio; a click fires
// EventPopRatioResult with the ratio's content and id on the settings bus.

#include <QList>
#include <QWidget>

#include "pages/mine/finance_apply/configuration_item.h"

class MyPopRatioPage : public QWidget
{
    Q_OBJECT
public:
    explicit MyPopRatioPage(const QList<ConfigurationItem> &items, QWidget *parent = nullptr);

    // Opens the list in the window's pop-up layer under the box `anchor` (26 high, 240 wide):
    // 30 per item up to eight, then 240 high with scrolling.
    static MyPopRatioPage *showAt(QWidget *anchor, const QList<ConfigurationItem> &items);

    const QList<ConfigurationItem> &items() const { return m_items; }

private:
    QList<ConfigurationItem> m_items;
};
