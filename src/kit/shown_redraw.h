#pragma once
// A redraw that runs at once while its widget is visible and otherwise waits for the widget's
// next show, where it runs once however often it was asked for in the meantime. Views that
// follow live figures use it so that nothing is drawn while they are hidden.

#include <QObject>
#include <functional>

class QWidget;

namespace kit {

class ShownRedraw : public QObject
{
public:
    // Lives as `widget`'s child and goes with it.
    ShownRedraw(QWidget *widget, std::function<void()> redraw);

    // Redraws now when the widget is visible, else at its next show.
    void request();
    // The redraw has just run by other means: nothing waits for the next show.
    void cancel() { m_pending = false; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
    std::function<void()> m_redraw;
    bool m_pending = false;
};

} // namespace kit
