/*
 * Lays out and paints a row of clickable icon-and-title segments. The page constructor creates one
 * item per title, measures every title at the larger of the two font sizes, then settles the
 * widths and one common size cap and places the items side by side. Each item paints itself from
 * its own copy of the options, and a left click runs the callback with the item's index. The
 * selection is fixed at construction: a click leaves the highlight as it is, so showing another
 * segment as selected takes a new page.
 */
#include "pages/setting/button_segment_page.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "widgets/image_loader.h"

// One segment: background, a 1-wide line on the right, and a centred icon, gap and title.
class ButtonSegmentItem : public QWidget
{
public:
    ButtonSegmentItem(const QString &title, const QString &icon, bool selected,
                      const ButtonSegmentPage::Options &options, std::function<void()> onTap,
                      QWidget *parent)
        : QWidget(parent)
        , m_title(title)
        , m_icon(icon)
        , m_selected(selected)
        , m_options(options)
        , m_onTap(std::move(onTap))
    {
        setFixedSize(options.itemWidth, options.itemHeight);
        setCursor(Qt::PointingHandCursor);
    }

    QString title() const { return m_title; }
    // Room for the title beside the icon in an item `width` wide, and the reverse.
    static int titleRoom(int width) { return width - 1 - 16 - 3 - 8; }
    static int widthFor(int titleWidth) { return titleWidth + 1 + 16 + 3 + 8; }
    // The largest size the options allow.
    static int fullSize(const ButtonSegmentPage::Options &options)
    {
        return qRound(std::max(options.selectedFontSize, options.unselectedFontSize));
    }
    static int titleWidth(const QString &title, int pixels)
    {
        QFont font;
        font.setPixelSize(pixels);
        return QFontMetrics(font).horizontalAdvance(title);
    }
    // The largest size, down to 10 px, at which `title` fits an item `width` wide.
    static int fittingSize(const QString &title, int fullPixels, int width)
    {
        // Stops at 10 even when the title still does not fit, and paintEvent then elides it; a
        // starting size of 10 or less comes back unchanged.
        int size = fullPixels;
        while (size > 10 && titleWidth(title, size) > titleRoom(width))
            --size;
        return size;
    }
    void setRowSize(int pixels) { m_rowSize = pixels; }
    int pixelSize() const
    {
        const int own
            = qRound(m_selected ? m_options.selectedFontSize : m_options.unselectedFontSize);
        return std::min(own, m_rowSize);
    }
    QString icon() const { return m_icon; }
    QColor titleColor() const
    {
        return m_selected ? m_options.selectedColor : QxColorConfig().color37;
    }
    QColor background() const
    {
        const QxColorConfig colors;
        return m_selected ? colors.color34 : colors.color01;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QxColorConfig colors;
        QPainter p(this);
        p.fillRect(rect(), background());
        p.fillRect(QRect(width() - 1, 0, 1, height()), colors.color10);
        // The row's common size, elided as a last resort.
        const int room = titleRoom(width());
        QFont font = p.font();
        font.setPixelSize(pixelSize());
        p.setFont(font);
        const QString shown = QFontMetrics(font).elidedText(m_title, Qt::ElideRight, room);
        const int textWidth = QFontMetrics(font).horizontalAdvance(shown);
        const int contentWidth = 16 + 3 + textWidth;
        // Centres the content in the width left of the line: at width 132 and text 60 the content
        // is 79, so x is (131 - 79) / 2 = 26 and the title starts at 45.
        int x = (width() - 1 - contentWidth) / 2;
        const QPixmap pixmap = ImageLoader::pixmap(QStringLiteral("assets/images/") + m_icon, 16);
        if (!pixmap.isNull())
            p.drawPixmap(QRect(x, (height() - 16) / 2, 16, 16), pixmap);
        x += 16 + 3;
        p.setPen(titleColor());
        p.drawText(QRect(x, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the widget that got the press, so the position test drops a
        // click dragged off the item. The callback comes last, with no member used after it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
            && m_onTap)
            m_onTap();
    }

private:
    QString m_title;
    QString m_icon;
    bool m_selected;
    ButtonSegmentPage::Options m_options;
    std::function<void()> m_onTap;
    // High enough to cap nothing until the page sets the row's size.
    int m_rowSize = 1000;
};

ButtonSegmentPage::ButtonSegmentPage(const QStringList &titles, std::function<void(int)> onTap,
                                     int selectedIndex, QWidget *parent)
    : ButtonSegmentPage(titles, std::move(onTap), selectedIndex, Options(), parent)
{ }

ButtonSegmentPage::ButtonSegmentPage(const QStringList &titles, std::function<void(int)> onTap,
                                     int selectedIndex, Options options, QWidget *parent)
    : QWidget(parent)
    , m_selectedIndex(selectedIndex)
{
    setObjectName(QStringLiteral("ButtonSegmentPage"));
    // Titles beyond the icon list are dropped. selectImgList needs at least as many entries as
    // imageList, because it is indexed with the same i.
    const int count = std::min<int>(titles.size(), imageList.size());
    for (int i = 0; i < count; ++i) {
        const bool selected = i == selectedIndex;
        auto *item = new ButtonSegmentItem(
            titles.at(i), selected ? selectImgList.at(i) : imageList.at(i), selected, options,
            [onTap, i] {
                if (onTap)
                    onTap(i);
            },
            this);
        item->setObjectName(QStringLiteral("segment_%1").arg(i));
        m_items.append(item);
    }
    // The items share the row's width equally while every title fits its share. A longer
    // translation takes the room it needs from the shorter ones, every title at the full size;
    // only where the titles need more than the whole row do they shrink, all alike.
    const int full = ButtonSegmentItem::fullSize(options);
    const int total = count * options.itemWidth;
    QList<int> widths(count, options.itemWidth);
    int needed = 0;
    bool allFit = true;
    for (int i = 0; i < count; ++i) {
        const int need
            = ButtonSegmentItem::widthFor(ButtonSegmentItem::titleWidth(titles.at(i), full));
        needed += need;
        allFit = allFit && need <= options.itemWidth;
        widths[i] = need;
    }
    int rowSize = full;
    // If every title fits its share, the sum fits too, so the shrinking loop runs just when needed
    // exceeds total; it keeps the smallest fitting size over all titles.
    if (allFit || needed > total) {
        widths.fill(options.itemWidth);
        for (int i = 0; i < count && needed > total; ++i)
            rowSize = std::min(
                rowSize, ButtonSegmentItem::fittingSize(titles.at(i), full, options.itemWidth));
    } else {
        int spare = total - needed;
        for (int i = 0; i < count; ++i) {
            // Dividing by the number of items still to come hands out the rounding remainder:
            // needs of 100, 160, 90 and 109 leave 69 of 528, given as 17, 17, 17 and 18, so the
            // widths add up to total exactly.
            const int share = spare / (count - i);
            widths[i] += share;
            spare -= share;
        }
    }
    int x = 0;
    for (int i = 0; i < count; ++i) {
        ButtonSegmentItem *item = m_items.at(i);
        item->setRowSize(rowSize);
        item->setFixedSize(widths.at(i), options.itemHeight);
        item->move(x, 0);
        x += widths.at(i);
    }
    setFixedHeight(options.itemHeight);
    // Both branches above give widths that add up to this sum, so the minimum holds the whole row.
    setMinimumWidth(count * options.itemWidth);
}

QWidget *ButtonSegmentPage::item(int index) const
{
    // The getters below rely on this bounds check: a bad index gives them an empty or zero value
    // instead of an access outside the list.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QString ButtonSegmentPage::titleAt(int index) const
{
    return item(index) ? m_items.at(index)->title() : QString();
}

QString ButtonSegmentPage::iconAt(int index) const
{
    return item(index) ? QStringLiteral("assets/images/") + m_items.at(index)->icon() : QString();
}

int ButtonSegmentPage::titlePixelSizeAt(int index) const
{
    return item(index) ? m_items.at(index)->pixelSize() : 0;
}

QColor ButtonSegmentPage::titleColorAt(int index) const
{
    return item(index) ? m_items.at(index)->titleColor() : QColor();
}

QColor ButtonSegmentPage::backgroundAt(int index) const
{
    return item(index) ? m_items.at(index)->background() : QColor();
}
