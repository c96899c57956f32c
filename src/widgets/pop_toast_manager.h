#pragma once
// The one anchored pop-up of the terminal (drop-down lists and pickers). It covers the
// window with a transparent layer that takes every pointer event and places the content
// box exactly where the caller says; a tap outside the content closes it. Showing a new
// pop-up replaces the one shown.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QWidget;
namespace kit {
class Overlay;
}

class PopToastManager : public QObject
{
    Q_OBJECT
public:
    // The process-wide instance, made at first use.
    static PopToastManager *instance();

    // Shows `content` (the manager owns it from now on) with its top-left corner at
    // (left + extraLeft, top + extraTop) from the window's top-left corner, sized width x
    // height. `context` is any widget of the window whose overlay gets the pop-up.
    // `dismissCallBack` runs when the user taps outside the content.
    void buildUI(QWidget *content, QWidget *context, int left, int top, int height, int extraLeft,
                 int extraTop, int width, std::function<void()> dismissCallBack = {});

    // Removes the pop-up now shown; nothing happens when none is shown.
    void dissmiss();

    bool isShowing() const { return !m_current.isNull(); }
    // The full-window layer of the pop-up now shown, or null.
    QWidget *currentLayer() const { return m_current; }

    // Top-left corner of `control` in the coordinates of its window, the anchor callers pass.
    static QPoint anchorOf(const QWidget *control);

private:
    PopToastManager();
    void watch(kit::Overlay *overlay);

    QPointer<QWidget> m_current;
    QPointer<kit::Overlay> m_watched;
};
