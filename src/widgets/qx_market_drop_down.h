#pragma once
// The drop-down list of a market tab's sub-markets: one 30-pixel entry per market, the
// chosen one highlighted with a tick. Its size and place are given by the pop-up host.

#include <QWidget>
#include <functional>

#include "widgets/btn_info.h"

class QxMarketDropDown : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kItemHeight = 30;
    static constexpr int kMargin = 10;

    // `onItemClick` receives the tapped entry and its position.
    QxMarketDropDown(QList<BtnInfo> marketList,
                     std::function<void(int index, const BtnInfo &entry)> onItemClick,
                     QWidget *parent = nullptr);

    const QList<BtnInfo> &marketList() const { return m_marketList; }
    QRect itemRect(int index) const { return { 0, index * kItemHeight, width(), kItemHeight }; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<BtnInfo> m_marketList;
    std::function<void(int, const BtnInfo &)> m_onItemClick;
};
