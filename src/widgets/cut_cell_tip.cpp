#include "widgets/cut_cell_tip.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace CutCellTip {

bool handle(QAbstractItemView *view, QEvent *event,
            const std::function<QString(const QModelIndex &)> &tipOf)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = view->indexAt(help->pos());
    const QString tip = index.isValid() ? tipOf(index) : QString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, view->viewport(), view->visualRect(index));
    return true;
}

} // namespace CutCellTip
