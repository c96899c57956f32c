/*
 * Lays out a title and two tappable boxes joined by a short line, and reports which box was tapped
 * through one callback. The box texts are set at construction and read back by startText and
 * endText; this class does not change them after a tap. Sizes are fixed when the widget is built,
 * while colours come from applyTheme, or for the line from its own painting.
 */
#include "pages/trade/trade_new/view/trade_time_select.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "widgets/widget_refresh.h"

namespace {

// A framed box with its text left-aligned that reports a tap.
class TimeBox : public QLabel
{
public:
    TimeBox(std::function<void()> onTap, QWidget *parent)
        : QLabel(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A tap is a left button released inside the box; letting go outside cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
            && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// The short horizontal rule between the two boxes.
class Rule : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The line is inset by 3 px at each end, so a width of 20 gives a line of 14 px, one pixel
        // high at mid-height.
        p.fillRect(QRect(3, height() / 2, width() - 6, 1), TradeColorTool().leftTextColor());
    }
};

} // namespace

TradeTimeSelect::TradeTimeSelect(const QString &title, const QString &startTime,
                                 const QString &endTime, std::function<void(int)> timeBlock,
                                 QWidget *parent, int captionWidth, int fieldWidth)
    : QWidget(parent)
    , m_timeBlock(std::move(timeBlock))
{
    setObjectName(QStringLiteral("TradeTimeSelect"));
    setFixedHeight(32);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setTextFormat(Qt::PlainText);
    QFont font = m_title->font();
    font.setPixelSize(kCaptionPixels);
    m_title->setFont(font);
    row->addWidget(m_title);
    // The stretch goes on one side of the boxes only: after them when the title has a fixed
    // column, before them when they belong at the right end.
    if (captionWidth > 0)
        m_title->setFixedWidth(captionWidth);
    else
        row->addStretch(1);
    const int rule = 20;
    // For a field of 200 each box gets 90 and the rule 20. The division rounds down, so for 201
    // the boxes stay at 90 and the rule, which is given what is left, takes 21; the total always
    // equals fieldWidth.
    const int box = (fieldWidth - rule) / 2;
    m_start = buildBox(QStringLiteral("start"), startTime, 0, box);
    row->addWidget(m_start);
    m_rule = new Rule(this);
    m_rule->setFixedSize(fieldWidth - 2 * box, 32);
    row->addWidget(m_rule);
    m_end = buildBox(QStringLiteral("end"), endTime, 1, box);
    row->addWidget(m_end);
    if (captionWidth > 0)
        row->addStretch(1);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

QWidget *TradeTimeSelect::buildBox(const QString &name, const QString &text, int which, int width)
{
    auto *box = new TimeBox(
        [this, which] {
            if (m_timeBlock)
                m_timeBlock(which);
        },
        this);
    box->setObjectName(name);
    box->setText(text);
    box->setFixedSize(width, 32);
    QFont font = box->font();
    font.setPixelSize(14);
    box->setFont(font);
    return box;
}

// The cast holds because buildBox makes each box a TimeBox, which is a QLabel; a box of another
// kind would break both getters.
QString TradeTimeSelect::startText() const { return static_cast<QLabel *>(m_start)->text(); }
QString TradeTimeSelect::endText() const { return static_cast<QLabel *>(m_end)->text(); }

void TradeTimeSelect::applyTheme()
{
    const TradeColorTool tool;
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, tool.leftTextColor());
    m_title->setPalette(palette);
    // The QLabel selector also matches TimeBox, as a type selector covers subclasses. The colours
    // are written with their alpha, so a translucent theme colour stays translucent.
    for (QWidget *box : { m_start, m_end })
        box->setStyleSheet(QStringLiteral("QLabel{color:%1;border:1px solid %2;border-radius:2px;"
                                          "padding:0 8px;}")
                               .arg(tool.fieldColor().name(QColor::HexArgb),
                                    tool.borderColor().name(QColor::HexArgb)));
    // The rule asks for its colour each time it paints, so a repaint is all it needs.
    m_rule->update();
}
