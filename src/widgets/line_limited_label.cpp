/*
 * Wraps a text by hand with QTextLayout so that the line count can be capped and the last line
 * elided. linesFor() is the single source: painting, the line list and the height all derive from
 * it, so the height a layout grants matches what is drawn. Setters that can alter the height call
 * updateGeometry() as well as update(); a new colour needs only the repaint.
 */
#include "widgets/line_limited_label.h"

#include <QPainter>
#include <QTextLayout>

LineLimitedLabel::LineLimitedLabel(int maxLines, QWidget *parent)
    : QWidget(parent)
    , m_maxLines(qMax(1, maxLines))
    , m_color(palette().color(QPalette::WindowText))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag in the policy a layout would not ask heightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LineLimitedLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void LineLimitedLabel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void LineLimitedLabel::setLineHeight(int height)
{
    m_lineHeight = height;
    updateGeometry();
    update();
}

QStringList LineLimitedLabel::linesFor(int width) const
{
    QStringList out;
    if (m_text.isEmpty() || width <= 0)
        return out;
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // With a limit of 3 this holds once two lines are stored; with 1 it holds at once. Text
        // that fits is left unelided.
        if (out.size() == m_maxLines - 1) {
            // The last line takes the rest, elided to the width.
            const QString rest = m_text.mid(line.textStart());
            out << fontMetrics().elidedText(rest, Qt::ElideRight, width);
            break;
        }
        out << m_text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

QStringList LineLimitedLabel::lines() const { return linesFor(width()); }

int LineLimitedLabel::heightForWidth(int width) const
{
    const int line = m_lineHeight > 0 ? m_lineHeight : fontMetrics().height();
    // An empty text yields no lines but still takes the height of one.
    return qMax(1, int(linesFor(width).size())) * line;
}

QSize LineLimitedLabel::sizeHint() const
{
    // Before the first sizing the width is that of the unwrapped text, capped at 400: a 900-pixel
    // text hints 400 and its wrapped height.
    const int w = width() > 0 ? width() : fontMetrics().horizontalAdvance(m_text);
    return QSize(qMin(w, 400), heightForWidth(qMin(w, 400)));
}

QSize LineLimitedLabel::minimumSizeHint() const { return QSize(20, fontMetrics().height()); }

void LineLimitedLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width can change the line count, so the layout is asked again only when the height no
    // longer fits.
    if (height() != heightForWidth(width()))
        updateGeometry();
}

void LineLimitedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(m_color);
    painter.setFont(font());
    const int lineHeight = m_lineHeight > 0 ? m_lineHeight : fontMetrics().height();
    int y = 0;
    for (const QString &line : lines()) {
        painter.drawText(QRect(0, y, width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}
