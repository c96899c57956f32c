/*
 * Lays out a radio mark and a title as one clickable row and turns a left press and release into a
 * callback. The row doesn't change its own choice on a tap: tapped() reports it, and the owner
 * answers with setGroupValue(), which repaints through applyTheme(). RadioMark keeps no state of
 * its own; when painting it reads the checked state and both colours from the row.
 */
#include "widgets/radio_list_tile_super.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "common/color/qx_color_config.h"
#include "common/tool/theme_utils.h"
#include "widgets/widget_refresh.h"

// The radio mark: a ring, with a dot when checked.
class RadioMark : public QWidget
{
public:
    explicit RadioMark(RadioListTileSuper *row)
        : QWidget(row)
        , m_row(row)
    {
        setFixedSize(28, 28);
        setAttribute(Qt::WA_TransparentForMouseEvents); // taps go to the row
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // QRectF gives the true centre, (14, 14) for the 28 px square; the integer QRect::center()
        // would give (13, 13) and shift the ring.
        const QPointF c = QRectF(rect()).center();
        const bool checked = m_row->isChecked();
        const QColor color = checked ? m_row->m_options.activeColor : m_row->m_unselected;
        p.setPen(QPen(color, 2));
        p.setBrush(Qt::NoBrush);
        // The 2 px pen makes the ring cover radii 6 to 8, which leaves a 2 px gap around the dot
        // of radius 4.
        p.drawEllipse(c, 7, 7);
        if (checked) {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawEllipse(c, 4, 4);
        }
    }

private:
    RadioListTileSuper *m_row;
};

RadioListTileSuper::RadioListTileSuper(int value, int groupValue,
                                       std::function<void(int)> onChanged, QWidget *title,
                                       Options options, QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_groupValue(groupValue)
    , m_onChanged(std::move(onChanged))
    , m_options(std::move(options))
{
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(m_options.spacing);
    m_mark = new RadioMark(this);
    m_mark->setObjectName(QStringLiteral("radioMark"));
    // A null title becomes an empty widget, so m_title can be used below without a check and still
    // takes the stretch.
    m_title = title ? title : new QWidget(this);
    m_title->setParent(this);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_options.markAfterTitle) {
        row->addWidget(m_title, 1);
        row->addWidget(m_mark);
    } else {
        row->addWidget(m_mark);
        row->addWidget(m_title, 1);
    }
    // attach() runs applyTheme() at once, so m_mark must exist by now; m_textTitle is still null
    // here, even for a text row.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

RadioListTileSuper::RadioListTileSuper(int value, int groupValue,
                                       std::function<void(int)> onChanged, QWidget *title,
                                       QWidget *parent)
    : RadioListTileSuper(value, groupValue, std::move(onChanged), title, Options(), parent)
{ }

RadioListTileSuper::RadioListTileSuper(int value, int groupValue,
                                       std::function<void(int)> onChanged, const QString &title,
                                       Options options, QWidget *parent)
    : RadioListTileSuper(value, groupValue, std::move(onChanged), new QLabel(title),
                         std::move(options), parent)
{
    m_textTitle = static_cast<QLabel *>(m_title);
    m_textTitle->setObjectName(QStringLiteral("title"));
    m_textTitle->setTextFormat(Qt::PlainText);
    QFont f = m_textTitle->font();
    f.setPixelSize(m_options.titleSize);
    m_textTitle->setFont(f);
    // The first applyTheme() ran before m_textTitle was set, so the label needs this second pass
    // to get its theme colour.
    applyTheme();
}

void RadioListTileSuper::setGroupValue(int groupValue)
{
    if (m_groupValue == groupValue)
        return;
    m_groupValue = groupValue;
    applyTheme();
}

QRect RadioListTileSuper::markRect() const { return m_mark->geometry(); }

void RadioListTileSuper::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void RadioListTileSuper::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the row cancels the tap.
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tap)
        tapped();
}

void RadioListTileSuper::tapped()
{
    // Value 2 in group 1 calls m_onChanged(2), and again on each further tap until the owner
    // updates the group; value 2 in group 2 can only clear, and only when toggleable.
    if (m_value != m_groupValue) {
        if (m_onChanged)
            m_onChanged(m_value);
    } else if (m_options.toggleable && m_options.onCleared) {
        m_options.onCleared();
    }
}

void RadioListTileSuper::applyTheme()
{
    m_unselected = ThemeUtils::appliedData().unselectedWidgetColor;
    if (m_textTitle) {
        QPalette palette = m_textTitle->palette();
        palette.setColor(QPalette::WindowText, QxColorConfig().color02);
        m_textTitle->setPalette(palette);
    }
    m_mark->update();
    update();
}
