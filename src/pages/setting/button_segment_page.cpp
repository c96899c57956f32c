#include "pages/setting/button_segment_page.h"

#include <QMouseEvent>
#include <QPainter>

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
        // A longer translation shrinks to fit its item (down to 10 px), then is elided.
        const int room = width() - 1 - 16 - 3 - 8;
        QFont font = p.font();
        int pixelSize
            = qRound(m_selected ? m_options.selectedFontSize : m_options.unselectedFontSize);
        font.setPixelSize(pixelSize);
        while (pixelSize > 10 && QFontMetrics(font).horizontalAdvance(m_title) > room)
            font.setPixelSize(--pixelSize);
        p.setFont(font);
        const QString shown = QFontMetrics(font).elidedText(m_title, Qt::ElideRight, room);
        const int textWidth = QFontMetrics(font).horizontalAdvance(shown);
        const int contentWidth = 16 + 3 + textWidth;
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
        item->move(i * options.itemWidth, 0);
        m_items.append(item);
    }
    setFixedHeight(options.itemHeight);
    setMinimumWidth(count * options.itemWidth);
}

QWidget *ButtonSegmentPage::item(int index) const
{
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

QColor ButtonSegmentPage::titleColorAt(int index) const
{
    return item(index) ? m_items.at(index)->titleColor() : QColor();
}

QColor ButtonSegmentPage::backgroundAt(int index) const
{
    return item(index) ? m_items.at(index)->background() : QColor();
}
