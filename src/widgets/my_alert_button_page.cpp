/*
 * Builds a form row from an optional fixed-width label and a hand-painted drop button that passes
 * taps to the caller's callback. The button holds no settings of its own: it reads value, colours
 * and options from the row at each paint, so the row's setters only store a value and call
 * update(). The row therefore has to fill its options before it creates the button, and create the
 * button before anything that touches m_button.
 */
#include "widgets/my_alert_button_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "utils/translation/translate.h"
#include "widgets/image_loader.h"
#include "widgets/widget_refresh.h"

// The outlined button: the value (or "请选择") and a downward arrow.
class AlertDropButton : public QWidget
{
public:
    explicit AlertDropButton(MyAlertButtonPage *row)
        : QWidget(row)
        , m_row(row)
    {
        setObjectName(QStringLiteral("dropButton"));
        // Read once, so the size stays as the options gave it at construction.
        setFixedSize(row->m_options.fieldWidth, row->m_options.fieldHeight);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        m_pressed = event->button() == Qt::LeftButton;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A tap is a left press on the button followed by a release inside it; dragging out before
        // letting go cancels it.
        const bool tap = m_pressed && rect().contains(event->position().toPoint());
        m_pressed = false;
        event->accept();
        // The clickable flag is checked here, at release, so a row disabled between press and
        // release does not report the tap.
        if (tap && m_row->m_options.canClick && m_row->m_onTap)
            m_row->m_onTap();
    }
    void paintEvent(QPaintEvent *) override
    {
        const auto &o = m_row->m_options;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_row->m_borderColor, 1));
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset centres the 1-pixel pen inside the widget; on the bare rectangle
        // half of the stroke would be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

        // Becomes the arrow's left edge: in a 220-pixel box 199 for a picture and 195 for the
        // chevron. The text does not use it; valueRoom() repeats the same sums, so a change to the
        // arrow's size or spacing must be made in both places.
        double right = width();
        if (o.canClick && !o.arrowPicture.isEmpty()) {
            // The picture, 16 by 16, then 5 of space.
            right -= 5 + 16;
            p.drawPixmap(QPointF(right, (height() - 16) / 2.0),
                         ImageLoader::pixmap(o.arrowPicture, 16));
        } else if (o.canClick) {
            // A 20-px downward chevron, then 5 of space.
            right -= 5 + 20;
            const QPointF c(right + 10, height() / 2.0);
            p.setPen(QPen(m_row->m_hintColor, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF(
                { c + QPointF(-4.5, -2.2), c + QPointF(0, 2.3), c + QPointF(4.5, -2.2) }));
        }
        QFont f = font();
        f.setPixelSize(o.fontSize);
        p.setFont(f);
        // An empty value counts as nothing chosen, so the prompt appears in the hint colour.
        const bool chosen = !m_row->m_value.isEmpty();
        p.setPen(chosen ? m_row->m_valueColor : m_row->m_hintColor);
        const QRectF textBox(10, 0, m_row->valueRoom(), height());
        const QString text
            = QFontMetrics(f).elidedText(m_row->shownText(), Qt::ElideRight, int(textBox.width()));
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text);
    }

private:
    MyAlertButtonPage *m_row;
    bool m_pressed = false;
};

MyAlertButtonPage::MyAlertButtonPage(const QString &label, const QString &value,
                                     std::function<void()> onTap, const QColor &labelColor,
                                     const QColor &valueColor, const QColor &hintColor,
                                     const QColor &borderColor, Options options, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
    , m_value(value)
    , m_labelColor(labelColor)
    , m_valueColor(valueColor)
    , m_hintColor(hintColor)
    , m_borderColor(borderColor)
    , m_options(options)
{
    setFixedHeight(m_options.fieldHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(m_options.leftMargin, 0, 0, 0);
    row->setSpacing(0);
    // An empty label creates no widget, so the button then starts right at the left margin and
    // m_label stays null.
    if (!label.isEmpty()) {
        m_label = new QLabel(label, this);
        m_label->setObjectName(QStringLiteral("label"));
        m_label->setFixedWidth(m_options.textWidth);
        QFont f = m_label->font();
        f.setPixelSize(m_options.fontSize);
        m_label->setFont(f);
        QPalette palette = m_label->palette();
        palette.setColor(QPalette::WindowText, m_labelColor);
        m_label->setPalette(palette);
        row->addWidget(m_label);
    }
    m_button = new AlertDropButton(this);
    row->addWidget(m_button);
    row->addStretch(1);
    // Applies the cursor that goes with the initial option; it needs m_button to exist.
    setCanClick(m_options.canClick);
    WidgetRefresh::attach(this, [this] { m_button->update(); });
}

void MyAlertButtonPage::setValue(const QString &value)
{
    m_value = value;
    m_button->update();
}

void MyAlertButtonPage::setCanClick(bool canClick)
{
    m_options.canClick = canClick;
    // Only the cursor changes here; the tap itself is stopped in the button's release handler.
    m_button->setCursor(canClick ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_button->update();
}

QString MyAlertButtonPage::shownText() const { return m_value.isEmpty() ? tr_("请选择") : m_value; }

bool MyAlertButtonPage::showsArrow() const { return m_options.canClick; }

int MyAlertButtonPage::valueRoom() const
{
    // As the box draws it: 10 of space, the text, 2 of space, then the arrow and 5 of space.
    int right = m_button->width();
    // For a 220-pixel button: 220 - 25 - 12 = 183 with the chevron, 187 with a picture, 208
    // without an arrow.
    if (m_options.canClick)
        right -= 5 + (m_options.arrowPicture.isEmpty() ? 20 : 16);
    // A button narrower than its spacing gives 0, never a negative width.
    return std::max(0, right - 10 - 2);
}
