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

// The display text of `index` when `view` draws it cut (its delegate needs more width than the
// cell has, the style's margins and the style sheet's padding counted); empty when it reads whole.
QString cutText(const QAbstractItemView *view, const QModelIndex &index);

// Gives a view that draws its cells through its delegate the tooltips of `handle` over the cells
// `cutText` finds cut.
void install(QAbstractItemView *view);

} // namespace CutCellTip
