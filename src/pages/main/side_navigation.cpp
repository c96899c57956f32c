/*
 * Draws the navigation rail by hand and does its own hit testing, with no child widgets for the
 * items. Painting, hovering and clicking share the same rectangle functions, so what is drawn and
 * what reacts stay aligned. setItems() stores the items and measures their titles, and the cell
 * height follows from that measure. Clicks are passed to the two callbacks; the rail does not
 * change its own selection.
 */
#include "pages/main/side_navigation.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "utils/translation/translate.h"

namespace {
constexpr int kTop = 10;
// Each destination centres its image, the 10-pixel gap and its title in a cell with more
// room above and below than between them, so a title reads as belonging to its own image.
// A cell grows past kItemHeight when a title needs more lines (an English title with a line
// break); every cell keeps the same height, so the images stay evenly spaced.
constexpr int kItemHeight = 76;
constexpr int kImage = 30;
constexpr int kTitleGap = 10;
constexpr int kTitleHeight = 18;
// The room left above and below a one-line cell: (76 - 30 - 10 - 18) / 2 = 9.
constexpr int kCellMargin = (kItemHeight - kImage - kTitleGap - kTitleHeight) / 2;
constexpr int kTitleFlags = Qt::AlignHCenter | Qt::AlignTop;
constexpr int kSettingSize = 36;
constexpr int kBottomSpace = 20;

// Tries the compiled-in resource first, then the same path as a file. The pixmap is null if both
// fail, so callers check it.
QPixmap imageOf(const QString &path)
{
    QPixmap pixmap(QStringLiteral(":/") + path);
    if (pixmap.isNull())
        pixmap.load(path);
    return pixmap;
}
} // namespace

SideNavigation::SideNavigation(std::function<void(int)> onSelect, std::function<void()> onSetting,
                               QWidget *parent)
    : QWidget(parent)
    , m_onSelect(std::move(onSelect))
    , m_onSetting(std::move(onSetting))
{
    setObjectName(QStringLiteral("SideNavigation"));
    setMinimumWidth(50);
    setFixedWidth(72);
    // Without tracking, move events would arrive only while a button is held, and hovering would
    // not show.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QString());
}

void SideNavigation::setItems(const QList<BtnInfo> &items, int selectedIndex)
{
    m_items = items;
    m_selected = selectedIndex;
    // The titles may have changed language: the title boxes follow their text.
    const QFontMetrics metrics(titleFont());
    m_titleHeight = kTitleHeight;
    for (const BtnInfo &item : std::as_const(m_items)) {
        // The flags have no word wrap, so only line breaks in a title make it taller; the height
        // of 10000 just leaves enough room to measure.
        const QRect text
            = metrics.boundingRect(QRect(0, 0, width(), 10000), kTitleFlags, item.title);
        m_titleHeight = std::max(m_titleHeight, text.height());
    }
    update();
}

QFont SideNavigation::titleFont() const
{
    QFont font = this->font();
    font.setPixelSize(14);
    return font;
}

// One-line titles give 30 + 10 + 18 + 18 = 76. If the tallest title measures 36, every cell
// becomes 94 high.
int SideNavigation::itemHeight() const
{
    return std::max(kItemHeight, kImage + kTitleGap + m_titleHeight + 2 * kCellMargin);
}

QRect SideNavigation::itemRect(int index) const
{
    return QRect(0, kTop + index * itemHeight(), width(), itemHeight());
}

// Centres image, gap and title as one block. With one-line titles in a rail 72 wide, item 0 has
// its image at x 21, y 19.
QRect SideNavigation::imageRect(int index) const
{
    const QRect cell = itemRect(index);
    const int top = cell.top() + (cell.height() - (kImage + kTitleGap + m_titleHeight)) / 2;
    return QRect(cell.left() + (cell.width() - kImage) / 2, top, kImage, kImage);
}

// QRect::bottom() is the last row inside the rectangle, hence the + 1. An image at y 19 ends at
// 48, and its title starts at 59.
QRect SideNavigation::titleRect(int index) const
{
    const QRect cell = itemRect(index);
    return QRect(cell.left(), imageRect(index).bottom() + 1 + kTitleGap, cell.width(),
                 m_titleHeight);
}

// Anchored to the bottom edge, so it moves with the rail's height: in a rail 72 by 400 it starts
// at x 18, y 344.
QRect SideNavigation::settingRect() const
{
    return QRect((width() - kSettingSize) / 2, height() - kBottomSpace - kSettingSize, kSettingSize,
                 kSettingSize);
}

void SideNavigation::paintEvent(QPaintEvent *)
{
    const QxColorConfig colors;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), colors.color03);
    p.setFont(titleFont());
    for (int i = 0; i < m_items.size(); ++i) {
        const BtnInfo &item = m_items[i];
        const bool selected = i == m_selected;
        const QPixmap pixmap = imageOf(selected ? item.selectedImage : item.image);
        if (!pixmap.isNull())
            p.drawPixmap(imageRect(i), pixmap);
        // Hovering changes only the title's colour, while selection changes the image as well.
        p.setPen(selected || i == m_hovered ? colors.color09 : colors.color08);
        p.drawText(titleRect(i), kTitleFlags, item.title);
    }
    const QPixmap setting = imageOf(QStringLiteral("assets/images/nav_icon_setup.png"));
    if (!setting.isNull())
        p.drawPixmap(settingRect(), setting);
    else
        p.drawText(settingRect(), Qt::AlignCenter, QStringLiteral("⚙"));
}

// Repaints only when another item is entered or left, since move events come in large numbers. -1
// stands for no item.
void SideNavigation::mouseMoveEvent(QMouseEvent *event)
{
    int hovered = -1;
    for (int i = 0; i < m_items.size(); ++i)
        if (itemRect(i).contains(event->position().toPoint()))
            hovered = i;
    setToolTip(settingRect().contains(event->position().toPoint()) ? tr_("设置") : QString());
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
}

void SideNavigation::leaveEvent(QEvent *)
{
    m_hovered = -1;
    update();
}

// The settings button is tested first, so it wins if a low window makes it overlap an item.
void SideNavigation::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (settingRect().contains(pos)) {
        if (m_onSetting)
            m_onSetting();
        return;
    }
    for (int i = 0; i < m_items.size(); ++i) {
        if (itemRect(i).contains(pos)) {
            if (m_onSelect)
                m_onSelect(i);
            // Leaves the loop at once: the callback may lead to setItems(), which replaces the
            // list being walked.
            return;
        }
    }
}
