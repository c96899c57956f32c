#pragma once
// The part of a frameless window's title bar that moves the window when dragged and maximises
// or restores it on a double click.

#include <QPoint>
#include <QWidget>

class WindowDragArea : public QWidget
{
    Q_OBJECT
public:
    explicit WindowDragArea(QWidget *parent = nullptr);

    // Maximises the window, or restores it when it is maximised.
    static void toggleMaximized(QWidget *window);

signals:
    // The window system was asked to move the window (once per press).
    void systemMoveStarted();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPoint m_pressPos;
    bool m_pressed = false;
};
