/*
 * Draws a stored layout through the caller's painter, whose font, pen, brush, hints and origin are
 * put back by the closing restore().
 */
#include "widgets/zk_check_code_painter.h"

#include <QPainter>

ZkCheckCodePainter::ZkCheckCodePainter(ZkCheckCodeLayout layout)
    : m_layout(std::move(layout))
    , m_brush(QColor(0xFF9E9E9E), 1, Qt::SolidLine, Qt::SquareCap)
{ }

void ZkCheckCodePainter::paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.translate(m_layout.offsetX, 0);
    for (const ZkCheckCodeChar &c : m_layout.painterData) {
        painter.setFont(c.font);
        painter.setPen(c.color);
        // drawText() takes the baseline, so the ascent is added to the line's top edge.
        painter.drawText(QPointF(c.x, c.y + c.ascent), c.text);
    }
    // Dot positions already refer to the whole area, so the row's offset must not move them.
    painter.translate(-m_layout.offsetX, 0);

    painter.setPen(Qt::NoPen);
    for (const ZkCheckCodeDot &dot : m_layout.dotData) {
        m_brush.setColor(dot.color);
        painter.setBrush(m_brush.color());
        painter.drawEllipse(QRectF(dot.x, dot.y, dot.dotWidth, dot.dotWidth));
    }
    painter.restore();
}
