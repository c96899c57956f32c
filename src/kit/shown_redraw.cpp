/*
 * A single pending flag links request(), which sets it while the widget is hidden, to the event
 * filter, which spends it on Show.
 */
#include "kit/shown_redraw.h"

#include <QEvent>
#include <QWidget>
#include <utility>

namespace kit {

ShownRedraw::ShownRedraw(QWidget *widget, std::function<void()> redraw)
    : QObject(widget)
    , m_widget(widget)
    , m_redraw(std::move(redraw))
{
    widget->installEventFilter(this);
}

void ShownRedraw::request()
{
    if (!m_widget->isVisible()) {
        m_pending = true;
        return;
    }
    m_pending = false;
    m_redraw();
}

bool ShownRedraw::eventFilter(QObject *watched, QEvent *event)
{
    // The flag is tested last, so other events leave it set.
    if (watched == m_widget && event->type() == QEvent::Show && std::exchange(m_pending, false))
        m_redraw();
    return QObject::eventFilter(watched, event);
}

} // namespace kit
