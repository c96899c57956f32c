#include "widgets/widget_refresh.h"

#include <QEvent>
#include <QWidget>

#include "common/tool/theme_utils.h"

WidgetRefresh::WidgetRefresh(QWidget *view, std::function<void()> apply)
    : QObject(view)
    , m_apply(std::move(apply))
{
    view->installEventFilter(this);
    connect(ThemeUtils::instance(), &ThemeUtils::rebuilt, this, [this] { m_apply(); });
}

void WidgetRefresh::attach(QWidget *view, std::function<void()> apply)
{
    auto *refresh = new WidgetRefresh(view, std::move(apply));
    refresh->m_apply();
}

bool WidgetRefresh::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::LanguageChange)
        m_apply();
    return false;
}
