#include "widgets/widget_refresh.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "common/tool/theme_utils.h"

namespace {

// Every live refresher, in the order they were made.
QList<QPointer<WidgetRefresh>> &liveWidgetRefreshers()
{
    static QList<QPointer<WidgetRefresh>> refreshers;
    return refreshers;
}

int widgetRefreshDepth(const QObject *view)
{
    int depth = 0;
    for (const QObject *p = view; p; p = p->parent())
        ++depth;
    return depth;
}

} // namespace

WidgetRefresh::WidgetRefresh(QWidget *view, std::function<void()> apply)
    : QObject(view)
    , m_apply(std::move(apply))
{
    view->installEventFilter(this);
    static const bool passConnected = [] {
        QObject::connect(ThemeUtils::instance(), &ThemeUtils::restyleViews, ThemeUtils::instance(),
                         &WidgetRefresh::reapplyAll);
        return true;
    }();
    Q_UNUSED(passConnected);
    QList<QPointer<WidgetRefresh>> &all = liveWidgetRefreshers();
    if (all.size() % 512 == 511)
        all.removeAll(nullptr);
    all.append(this);
}

void WidgetRefresh::attach(QWidget *view, std::function<void()> apply)
{
    auto *refresh = new WidgetRefresh(view, std::move(apply));
    refresh->m_apply();
}

void WidgetRefresh::reapplyAll()
{
    // A view sets its style sheet again before the views inside it colour themselves: a style
    // sheet set again hands what it holds its former palettes back.
    liveWidgetRefreshers().removeAll(nullptr);
    const QList<QPointer<WidgetRefresh>> order = liveWidgetRefreshers();
    QList<std::pair<int, QPointer<WidgetRefresh>>> byDepth;
    for (const QPointer<WidgetRefresh> &refresh : std::as_const(order))
        byDepth.append({ widgetRefreshDepth(refresh->parent()), refresh });
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &entry : std::as_const(byDepth)) {
        if (entry.second) // an earlier view may have rebuilt this one away
            entry.second->m_apply();
    }
}

bool WidgetRefresh::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::LanguageChange)
        m_apply();
    return false;
}
