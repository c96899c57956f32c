#pragma once
// The drop-down list of the ratio-change dialog: one 30-high row per configured ratio; a click
// fires EventFinancePortResult with the ratio's content on the finance bus.

#include <QList>
#include <QWidget>

#include "pages/mine/finance_apply/configuration_item.h"

class MyPortChange : public QWidget
{
    Q_OBJECT
public:
    explicit MyPortChange(const QList<ConfigurationItem> &items, QWidget *parent = nullptr);

    // Opens the list under the new-ratio box `anchor`, `width` wide: 30 per item up to six,
    // then 180 high with scrolling.
    static MyPortChange *showAt(QWidget *anchor, const QList<ConfigurationItem> &items,
                                int width);
};
