#pragma once
// The whole text of a table cell that is cut, as the tooltip of that cell, and no tooltip over a
// cell that reads whole.

#include <functional>

class QAbstractItemView;
class QEvent;
class QModelIndex;
class QString;

namespace CutCellTip {

// For a view's viewportEvent: on a tooltip event, shows `tipOf(index)` over the cell under the
// pointer (or hides the tip when it is empty) and returns true; false for any other event.
bool handle(QAbstractItemView *view, QEvent *event,
            const std::function<QString(const QModelIndex &)> &tipOf);

} // namespace CutCellTip
