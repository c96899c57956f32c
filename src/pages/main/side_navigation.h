#pragma once
// The navigation rail of the main window: five destinations and the settings button.

#include <QList>
#include <QWidget>
#include <functional>

#include "widgets/btn_info.h"

class SideNavigation : public QWidget
{
    Q_OBJECT
public:
    SideNavigation(std::function<void(int)> onSelect, std::function<void()> onSetting,
                   QWidget *parent = nullptr);

    // Rebuilds the destinations; `selectedIndex` is highlighted.
    void setItems(const QList<BtnInfo> &items, int selectedIndex);
    int selectedIndex() const { return m_selected; }
    QList<BtnInfo> items() const { return m_items; }
    // Geometry of destination `index`, in rail coordinates (tests and hit testing).
    QRect itemRect(int index) const;
    // Where destination `index` draws its image and its title.
    QRect imageRect(int index) const;
    QRect titleRect(int index) const;
    QRect settingRect() const;
    // The font of the titles.
    QFont titleFont() const;

    QSize sizeHint() const override { return QSize(72, 400); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int itemHeight() const;

    std::function<void(int)> m_onSelect;
    std::function<void()> m_onSetting;
    QList<BtnInfo> m_items;
    int m_selected = 0;
    int m_hovered = -1;
    // The height of every title box: that of the tallest title, at least one line.
    int m_titleHeight = 18;
};
