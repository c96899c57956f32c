#include "widgets/cut_cell_tip.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyleOptionViewItem>
#include <QToolTip>

namespace {

// Filters the tooltip events of a view's viewport before the view sees them. The viewport still
// sends events while the view is being destroyed (deleting the viewport sends one), when the
// view is no longer a view: the event type is checked first, the viewport compared with the
// pointer kept at install time, and the view called only for a tooltip, which never comes then.
class CutCellTipFilter : public QObject
{
public:
    explicit CutCellTipFilter(QAbstractItemView *view)
        : QObject(view)
        , m_view(view)
        , m_viewport(view->viewport())
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || watched != m_viewport)
            return false;
        return CutCellTip::handle(m_view, event, [this](const QModelIndex &index) {
            return CutCellTip::cutText(m_view, index);
        });
    }

private:
    QAbstractItemView *m_view;
    QObject *m_viewport;
};

} // namespace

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

QString cutText(const QAbstractItemView *view, const QModelIndex &index)
{
    QAbstractItemDelegate *delegate = index.isValid() ? view->itemDelegateForIndex(index) : nullptr;
    if (!delegate)
        return {};
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return {};
    // As the view fills the option of a cell it draws on one line.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.state &= ~QStyle::State_MouseOver;
    option.font = view->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.widget = view;
    option.textElideMode = view->textElideMode();
    option.showDecorationSelected = false;
    option.rect = view->visualRect(index);
    return delegate->sizeHint(option, index).width() > option.rect.width() ? text : QString();
}

void install(QAbstractItemView *view)
{
    view->viewport()->installEventFilter(new CutCellTipFilter(view));
}

} // namespace CutCellTip
