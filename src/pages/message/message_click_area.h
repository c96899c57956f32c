#pragma once
// A plain area of the message centre that runs an action on a left-button release inside it
// and keeps the press from reaching the widget beneath.

#include <QWidget>
#include <functional>

class MessageClickArea : public QWidget
{
    Q_OBJECT
public:
    explicit MessageClickArea(std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_onTap;
};
