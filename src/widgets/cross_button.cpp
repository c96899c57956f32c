/*
 * Draws a close cross around the centre of its box, whatever the box's size, over a round halo in
 * the same colour while hovered or pressed.
 */
#include "widgets/cross_button.h"

#include <QPainter>

CrossButton::CrossButton(int iconSize, QWidget *parent)
    : QAbstractButton(parent)
    , m_iconSize(iconSize)
    , m_color(Qt::gray)
{
    setCursor(Qt::PointingHandCursor);
    // A click or Tab leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("closeButton"));
}

void CrossButton::setColor(const QColor &color)
{
    m_color = color;
    update();
}

// Leaves room for the halo: an icon of 16 gives a box of 32, and the halo is 28 across.
QSize CrossButton::sizeHint() const { return QSize(m_iconSize + 16, m_iconSize + 16); }

void CrossButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown()) {
        p.setPen(Qt::NoPen);
        QColor halo = m_color;
        halo.setAlpha(isDown() ? 60 : 30);
        p.setBrush(halo);
        const double r = m_iconSize / 2.0 + 6;
        p.drawEllipse(QRectF(rect()).center(), r, r);
    }
    // The cross fills about 60 % of the icon box, as a close glyph does.
    const double half = m_iconSize * 0.29;
    const QPointF c = QRectF(rect()).center();
    // The stroke grows with the icon but not below 1.5: an icon of 18 gets 2, one of 9 gets 1.5.
    p.setPen(QPen(m_color, qMax(1.5, m_iconSize / 9.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
    p.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
}
