/*
 * Makes a bare widget clickable: press and release are both accepted, so the parent does not act
 * on them too, and a left release inside runs the callback. Dragging out before letting go cancels
 * the tap.
 */
#include "pages/message/message_click_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

MessageClickArea::MessageClickArea(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
}

void MessageClickArea::mousePressEvent(QMouseEvent *event) { event->accept(); }

void MessageClickArea::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && m_onTap)
        m_onTap();
}

void MessageClickArea::paintEvent(QPaintEvent *)
{
    // Style sheets (borders of the filter box) are painted only when asked for.
    QStyleOption option;
    // Hands the style the widget's rectangle, palette and state.
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
