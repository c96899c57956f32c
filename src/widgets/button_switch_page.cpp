/*
 * Shows a row of Segment widgets in a scroll area, with a ScrollCue laid over each end. rebuild()
 * makes the row anew from m_params and ends in placeCues(), which also runs on a resize and on
 * scroll bar changes to set the row's margins and the arrows' state. Segments and cues read the
 * page's params() when they paint, so setIndex() only repaints, while new titles or parameters
 * need rebuild(). A tap goes out through onTap and changes no selection here.
 */
#include "widgets/button_switch_page.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QLinearGradient>
#include <QScrollBar>
#include <cmath>

#include "common/color/qx_color_config.h"
#include "utils/translation/translate.h"
#include "widgets/widget_refresh.h"

namespace {

// Holds only its position and the press state; selection, title and colours are read from the
// owner at each paint. The size is fixed at construction, so a new item size takes effect only
// through rebuild().
class Segment : public QWidget
{
public:
    Segment(ButtonSwitchPage *owner, int position)
        : QWidget(nullptr)
        , m_owner(owner)
        , m_position(position)
    {
        const auto &p = owner->params();
        setFixedSize(int(std::lround(p.itemWidth)), int(std::lround(p.itemHeight)));
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("segment%1").arg(position));
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        m_pressed = event->button() == Qt::LeftButton;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A tap needs a left press and a release inside the segment; dragging off before the
        // release cancels it.
        const bool tap = m_pressed && rect().contains(event->position().toPoint());
        m_pressed = false;
        event->accept();
        if (tap && m_owner->params().onTap)
            m_owner->params().onTap(m_position);
    }
    void paintEvent(QPaintEvent *) override
    {
        const auto &p = m_owner->params();
        const bool selected = m_position == p.index;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        const double bw = p.borderWidth;

        QPainterPath outline;
        outline.addRoundedRect(box, p.radius, p.radius);
        painter.fillPath(outline, selected ? p.selectedBgColor : p.bgColor);

        // The divider on the right edge, inside the outline.
        const QColor divider = QxColorConfig().color10;
        // Stands just inside the outline: in a segment 80 wide and 42 high with a border of 1, it
        // fills x 78 to 79 and y 1 to 41, leaving the last pixel column to the border.
        painter.fillRect(QRectF(box.right() - bw - 1, bw, 1, box.height() - 2 * bw), divider);

        if (bw > 0) {
            const QColor border
                = selected ? p.selectedBorderColor.value_or(p.borderColor) : p.borderColor;
            painter.setPen(QPen(border, bw));
            painter.setBrush(Qt::NoBrush);
            // A pen is centred on its path, so the box shrinks by half the border to keep the
            // whole stroke inside the widget. The radius shrinks alike, and is held at 0 so that
            // square corners do not give a negative one.
            const QRectF inner = box.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
            painter.drawRoundedRect(inner, std::max(0.0, p.radius - bw / 2),
                                    std::max(0.0, p.radius - bw / 2));
        }

        QFont font = this->font();
        font.setPixelSize(int(std::lround(selected ? p.textSelectedSize : 14)));
        font.setWeight(selected ? QFont::Bold : QFont::Normal);
        painter.setFont(font);
        painter.setPen(selected ? p.selectedTextColor : p.textColor);
        painter.drawText(box, Qt::AlignCenter, tr_(p.titles.value(m_position)));
    }

private:
    ButtonSwitchPage *m_owner;
    int m_position;
    bool m_pressed = false;
};

// The arrow over a cut edge of the row: a fade from the row's background and a chevron; a
// press scrolls one segment that way.
class ScrollCue : public QWidget
{
public:
    static constexpr int kWidth = 20;

    ScrollCue(ButtonSwitchPage *owner, int direction, std::function<void()> onPress)
        : QWidget(owner)
        , m_owner(owner)
        , m_direction(direction)
        , m_onPress(std::move(onPress))
    {
        setObjectName(direction < 0 ? QStringLiteral("scrollCueLeft")
                                    : QStringLiteral("scrollCueRight"));
        setCursor(Qt::PointingHandCursor);
        // Hidden until placeCues() finds that the row overflows.
        hide();
    }

    bool active() const { return m_active; }
    void setActive(bool active)
    {
        if (m_active == active)
            return;
        m_active = active;
        setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Taken also while inert: the press must not reach the segment under the arrow.
        event->accept();
        if (m_active && event->button() == Qt::LeftButton && m_onPress)
            m_onPress();
    }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    // Qt sends a double click in place of the second of two quick presses; treating it as a press
    // lets rapid clicking scroll at each click.
    void mouseDoubleClickEvent(QMouseEvent *event) override { mousePressEvent(event); }
    void paintEvent(QPaintEvent *) override
    {
        const auto &p = m_owner->params();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The same colour with alpha 0, so the fade changes in opacity only.
        QColor clear = p.bgColor;
        clear.setAlpha(0);
        // Runs from the inner side to the page's edge. With a width of 20 the background is solid
        // from 9 pixels on, which is where the chevron's tip lies.
        QLinearGradient fade(m_direction < 0 ? QPointF(width(), 0) : QPointF(0, 0),
                             m_direction < 0 ? QPointF(0, 0) : QPointF(width(), 0));
        fade.setColorAt(0, clear);
        fade.setColorAt(0.45, p.bgColor);
        fade.setColorAt(1, p.bgColor);
        painter.fillRect(rect(), fade);
        const double x = m_direction < 0 ? width() * 0.4 : width() * 0.6;
        const double y = height() / 2.0;
        QPainterPath chevron;
        // The direction's sign mirrors the shape: at a width of 20 the right tip is at x 14.5 with
        // its ends at 9.5, the left tip at 5.5 with its ends at 10.5.
        chevron.moveTo(x - 2.5 * m_direction, y - 5);
        chevron.lineTo(x + 2.5 * m_direction, y);
        chevron.lineTo(x - 2.5 * m_direction, y + 5);
        QColor ink = p.selectedTextColor;
        if (!m_active)
            ink.setAlphaF(ink.alphaF() * 0.3);
        painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(chevron);
    }

private:
    ButtonSwitchPage *m_owner;
    int m_direction;
    std::function<void()> m_onPress;
    bool m_active = true;
};

} // namespace

ButtonSwitchPage::ButtonSwitchPage(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The bars are hidden, but the horizontal one still holds the range and position that the
    // arrows and the wheel work with.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(false);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    m_scroll->viewport()->setAutoFillBackground(false);
    layout->addWidget(m_scroll);
    // Both cues must exist before the connections and rebuild() below, since placeCues() uses them
    // without a null check.
    m_cues[0] = new ScrollCue(this, -1, [this] { scrollBy(-1); });
    m_cues[1] = new ScrollCue(this, 1, [this] { scrollBy(1); });
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, &ButtonSwitchPage::placeCues);
    connect(bar, &QScrollBar::valueChanged, this, &ButtonSwitchPage::placeCues);
    rebuild();
    WidgetRefresh::attach(this, [this] {
        for (QWidget *s : std::as_const(m_segments))
            s->update();
        for (QWidget *cue : m_cues)
            cue->update();
    });
}

// The index is not checked against the titles: one that matches no position, such as -1, draws no
// segment as selected. onTap is not called from here.
void ButtonSwitchPage::setIndex(int index)
{
    if (m_params.index == index)
        return;
    m_params.index = index;
    for (QWidget *s : std::as_const(m_segments))
        s->update();
}

void ButtonSwitchPage::setTitles(const QStringList &titles)
{
    m_params.titles = titles;
    rebuild();
}

void ButtonSwitchPage::setParams(Params params)
{
    m_params = std::move(params);
    rebuild();
}

int ButtonSwitchPage::segmentCount() const { return int(m_segments.size()); }

// Null when the position is out of range.
QWidget *ButtonSwitchPage::segment(int position) const { return m_segments.value(position); }

void ButtonSwitchPage::rebuild()
{
    // The old segments die with their row in setWidget() below, so the list is emptied and m_row
    // pointed at the new row first. A placeCues() run by the scroll bar's signals meanwhile then
    // meets no deleted widget.
    m_segments.clear();
    m_row = new QWidget;
    m_row->setObjectName(QStringLiteral("segments"));
    m_row->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < m_params.titles.size(); ++i) {
        auto *s = new Segment(this, i);
        row->addWidget(s);
        m_segments.append(s);
    }
    // The scroll area does not resize its widget, so the row has to take its full width itself.
    m_row->adjustSize();
    m_scroll->setWidget(m_row); // deletes the previous row
    const int height = m_params.titles.isEmpty() ? 0 : int(std::lround(m_params.itemHeight));
    setFixedHeight(height);
    updateGeometry();
    placeCues();
}

QSize ButtonSwitchPage::sizeHint() const
{
    if (m_params.titles.isEmpty())
        return QSize(0, 0);
    return QSize(int(std::lround(m_params.itemWidth * m_params.titles.size())),
                 int(std::lround(m_params.itemHeight)));
}

QWidget *ButtonSwitchPage::leftCue() const { return m_cues[0]; }

QWidget *ButtonSwitchPage::rightCue() const { return m_cues[1]; }

void ButtonSwitchPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCues();
}

bool ButtonSwitchPage::cueActive(const QWidget *cue)
{
    // Null or a widget of another class gives false, and so does a cue that is not on screen.
    const auto *scrollCue = dynamic_cast<const ScrollCue *>(cue);
    return scrollCue && scrollCue->isVisible() && scrollCue->active();
}

void ButtonSwitchPage::placeCues()
{
    // A row wider than its room leaves an arrow's width free at each end, so that the first
    // and the last segment can be scrolled whole into view beside the inert arrow.
    const int segments = int(std::lround(m_params.itemWidth * m_params.titles.size()));
    // Compares the segments without the margins, so that adding margins cannot itself cause the
    // overflow. Five segments of 80 in a room of 360 make 400 and overflow; with 20 at each end
    // the row is 440 wide and scrolls from 0 to 80.
    const bool overflows = !m_params.titles.isEmpty() && segments > m_scroll->viewport()->width();
    const int margin = overflows ? ScrollCue::kWidth : 0;
    // Resizing the row can change the bar's range, whose signal runs this method again; that inner
    // run finds the margin already set and goes no deeper.
    if (m_row && m_row->layout() && m_row->layout()->contentsMargins().left() != margin) {
        m_row->layout()->setContentsMargins(margin, 0, margin, 0);
        m_row->adjustSize();
    }
    const QScrollBar *bar = m_scroll->horizontalScrollBar();
    // Read after the margins are settled, as they change the bar's maximum.
    const bool active[2] = { bar->value() > bar->minimum(), bar->value() < bar->maximum() };
    for (int i = 0; i < 2; ++i) {
        auto *cue = static_cast<ScrollCue *>(m_cues[i]);
        cue->setGeometry(i == 0 ? 0 : width() - ScrollCue::kWidth, 0, ScrollCue::kWidth, height());
        cue->setActive(active[i]);
        cue->setVisible(overflows);
        cue->raise();
        cue->update();
    }
}

void ButtonSwitchPage::scrollBy(int direction)
{
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    const int step = std::max(1, int(std::lround(m_params.itemWidth)));
    // setValue() clamps to the bar's range, so a step past either end stops there.
    bar->setValue(bar->value() + direction * step);
}

void ButtonSwitchPage::wheelEvent(QWheelEvent *event)
{
    // A vertical wheel scrolls the row sideways.
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    const QPoint delta = event->angleDelta();
    // A sideways delta wins over a vertical one. A usual notch of -120 moves the row on by 60
    // pixels.
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    bar->setValue(bar->value() - step / 2);
    // Accepted even at the row's end, so the wheel does not go on to scroll a parent.
    event->accept();
}
