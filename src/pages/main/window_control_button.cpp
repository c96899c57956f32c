/*
 * Paints the three window buttons by hand, with a colour set chosen by kind and by normal, hovered
 * or pressed state. The enter and leave events keep m_hovered and ask for a repaint; the pressed
 * state comes from QAbstractButton. What a click does is left to whoever connects to the button.
 */
#include "pages/main/window_control_button.h"

#include <QPainter>

const WindowControlButton::Colors &WindowControlButton::buttonColors()
{
    static const Colors colors{ Qt::transparent, QColor(0xFF424242), QColor(0xFF424242),
                                QColor(0xFF9E9E9E), QColor(0xFF9E9E9E), QColor(0xFF9E9E9E) };
    return colors;
}

const WindowControlButton::Colors &WindowControlButton::closeButtonColors()
{
    static const Colors colors{ Qt::transparent, QColor(0xFFB71C1C), QColor(0xFFB71C1C),
                                QColor(0xFF9E9E9E), QColor(0xFFFFFFFF), QColor(0xFFF0F0F0) };
    return colors;
}

WindowControlButton::WindowControlButton(Kind kind, QWidget *parent)
    : QAbstractButton(parent), m_kind(kind)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // Indexed by the enum value, so the names must keep the order of Kind.
    static const char *names[] = { "minimizeButton", "maximizeButton", "closeButton" };
    setObjectName(QString::fromLatin1(names[int(kind)]));
}

QColor WindowControlButton::currentBackground() const
{
    const Colors &c = m_kind == Kind::Close ? closeButtonColors() : buttonColors();
    // Pressed wins over hovered, since the pointer is normally over the button while it is held
    // down. The icon colour in paintEvent() follows the same order.
    return isDown() ? c.backgroundPressed : m_hovered ? c.backgroundHover : c.background;
}

void WindowControlButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void WindowControlButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void WindowControlButton::paintEvent(QPaintEvent *)
{
    const Colors &c = m_kind == Kind::Close ? closeButtonColors() : buttonColors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), currentBackground());
    const QColor icon = isDown() ? c.iconPressed : m_hovered ? c.iconHover : c.icon;
    p.setPen(QPen(icon, 1.2));
    const QPointF centre = QRectF(rect()).center();
    const double h = 5;
    switch (m_kind) {
    case Kind::Minimise:
        p.drawLine(QPointF(centre.x() - h, centre.y()), QPointF(centre.x() + h, centre.y()));
        break;
    case Kind::Maximise:
        // A maximised window gets the restore sign. In a 46 by 38 button the centre is (23, 19):
        // the front square runs from (18, 16) to (26, 24), and the line behind it goes (20, 14),
        // (28, 14), (28, 22).
        if (window()->isMaximized()) {
            p.drawRect(QRectF(centre.x() - h, centre.y() - h + 2, 2 * h - 2, 2 * h - 2));
            p.drawPolyline(QPolygonF({ QPointF(centre.x() - h + 2, centre.y() - h),
                                       QPointF(centre.x() + h, centre.y() - h),
                                       QPointF(centre.x() + h, centre.y() + h - 2) }));
        } else {
            p.drawRect(QRectF(centre.x() - h, centre.y() - h, 2 * h, 2 * h));
        }
        break;
    case Kind::Close:
        p.drawLine(QPointF(centre.x() - h, centre.y() - h), QPointF(centre.x() + h, centre.y() + h));
        p.drawLine(QPointF(centre.x() - h, centre.y() + h), QPointF(centre.x() + h, centre.y() - h));
        break;
    }
}
