#pragma once
// A row of segment buttons, each a 16-px icon and a title; the selected one is highlighted.
// Takes at most four titles (one per icon of its fixed icon lists).

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <functional>

class ButtonSegmentItem;

class ButtonSegmentPage : public QWidget
{
    Q_OBJECT
public:
    static inline const QStringList imageList = {
        QStringLiteral("setup_icon_information.png"),
        QStringLiteral("setup_icon_accountsecurity.png"),
        QStringLiteral("setup_icon_display.png"),
        QStringLiteral("setup_icon_edition.png"),
    };
    static inline const QStringList selectImgList = {
        QStringLiteral("setup_icon_information_select.png"),
        QStringLiteral("setup_icon_accountsecurity_select.png"),
        QStringLiteral("setup_icon_display_select.png"),
        QStringLiteral("setup_icon_edition_select.png"),
    };

    struct Options
    {
        QColor selectedColor = QColor::fromRgba(0xFFFCBD31u);
        qreal selectedFontSize = 14;
        qreal unselectedFontSize = 14;
        int itemHeight = 30;
        int itemWidth = 132;
    };

    ButtonSegmentPage(const QStringList &titles, std::function<void(int)> onTap, int selectedIndex,
                      Options options, QWidget *parent = nullptr);
    ButtonSegmentPage(const QStringList &titles, std::function<void(int)> onTap, int selectedIndex,
                      QWidget *parent = nullptr);

    int count() const { return m_items.size(); }
    int selectedIndex() const { return m_selectedIndex; }
    // The item of `index` (named "segment_<index>"), or null.
    QWidget *item(int index) const;
    QString titleAt(int index) const;
    // Asset path of the icon item `index` shows.
    QString iconAt(int index) const;
    QColor titleColorAt(int index) const;
    // The pixel size the title of `index` is drawn at (one size for every title of the row).
    int titlePixelSizeAt(int index) const;
    QColor backgroundAt(int index) const;

private:
    QList<ButtonSegmentItem *> m_items;
    int m_selectedIndex;
};
