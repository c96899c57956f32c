#pragma once
// The read-state filter pop-up of the message centre, 100 x 90: "全部", "已读" and "未读" in
// rows of 30, the current one highlighted with a tick.

#include <QWidget>
#include <functional>

class MessageChoosePopPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 100;
    static constexpr int kItemHeight = 30;
    static constexpr int kHeight = 3 * kItemHeight;

    // `onChoose` receives the tapped row's filter index.
    MessageChoosePopPage(int index, std::function<void(int)> onChoose, QWidget *parent = nullptr);

    int index() const { return m_index; }
    QRect itemRect(int index) const { return { 0, index * kItemHeight, width(), kItemHeight }; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_index = 0;
    std::function<void(int)> m_onChoose;
};
