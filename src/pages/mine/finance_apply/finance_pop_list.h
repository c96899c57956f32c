#pragma once
// The drop-down lists of the financing forms: rows of 30 showing each choice's content, and
// their placing under a 26-high box in the window's pop-up layer.

#include <QList>
#include <functional>

#include "pages/mine/finance_apply/configuration_item.h"

class QWidget;

namespace FinancePopList {

// A scrolling list of one row per item in `pixelSize` text; a click on row i calls `chosen(i)`.
// Rows are named "pickRow".
QWidget *build(const QList<ConfigurationItem> &items, int pixelSize,
               std::function<void(int)> chosen);
// Shows `list` (the pop-up layer owns it) with its top-left corner 26 below the top-left corner
// of `anchor`, `width` wide and `height` high; a tap outside closes it.
void show(QWidget *list, QWidget *anchor, int height, int width);

} // namespace FinancePopList
