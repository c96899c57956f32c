#pragma once
// The part of a frameless window's title bar that moves the window when dragged and maximises
// or restores it on a double click.

#include <QWidget>

class WindowDragArea : public QWidget
{
    Q_OBJECT
public:
    explicit WindowDragArea(QWidget *parent = nullptr);

    // Maximises the window, or restores it when it is maximised.
    static void toggleMaximized(QWidget *window);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
