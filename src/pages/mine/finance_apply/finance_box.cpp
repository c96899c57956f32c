/*
 * Draws a fixed-height box whose frame and arrow are painted by hand while a child label shows the
 * text. setValue() decides between value and hint, and applyTheme() turns that decision into the
 * label's colour, so it runs after each change of value as well as of theme.
 */
#include "pages/mine/finance_apply/finance_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "common/color/qx_color_config.h"

FinanceBox::FinanceBox(int width, std::function<void()> onClick, QWidget *parent)
    : QWidget(parent)
    , m_onClick(std::move(onClick))
{
    setFixedSize(width, 26);
    auto *row = new QHBoxLayout(this);
    // The 28 on the right keeps the text clear of the arrow, whose 16-px area begins 24 from the
    // edge.
    row->setContentsMargins(10, 0, 28, 0);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("boxText"));
    // Values are shown literally, even if they contain something that looks like markup.
    m_text->setTextFormat(Qt::PlainText);
    row->addWidget(m_text, 1);
    // Needs m_text, so it comes after the label is created.
    applyTheme();
}

void FinanceBox::setValue(const QString &text, const QString &hint)
{
    m_hint = text.isEmpty();
    m_text->setText(m_hint ? hint : text);
    applyTheme();
}

// Changes only the arrow and the cursor. A click still runs the action, so the action must itself
// refuse when the box is read-only.
void FinanceBox::setArrow(bool shown)
{
    m_arrow = shown;
    setCursor(shown ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

QString FinanceBox::text() const { return m_text->text(); }

void FinanceBox::applyTheme()
{
    const QxColorConfig colors;
    m_text->setStyleSheet(QStringLiteral("color:%1;font-size:14px;")
                              .arg((m_hint ? colors.color44 : colors.color39)
                                       .name(QColor::HexArgb)));
    update();
}

void FinanceBox::paintEvent(QPaintEvent *)
{
    const QxColorConfig colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colors.color45, 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the 1-px pen within the outermost pixels, so the frame is not
    // clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    if (m_arrow) {
        // A 16-px downward chevron, 8 from the right edge.
        const QPointF c(width() - 8 - 8, height() / 2.0);
        p.setPen(QPen(colors.color44, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(
            QPolygonF({ c + QPointF(-4.5, -2.2), c + QPointF(0, 2.3), c + QPointF(4.5, -2.2) }));
    }
}

void FinanceBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the box cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && m_onClick)
        m_onClick();
    QWidget::mouseReleaseEvent(event);
}
