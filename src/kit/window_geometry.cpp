/*
 * Sizes a window and places it mid-screen; a null window is left alone, and without a screen only
 * the size is set.
 */
#include "kit/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kit {

void resizeCentred(QWidget *window, QSize size)
{
    if (!window)
        return;
    window->setMinimumSize(size);
    window->resize(size);
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QPoint centred = area.center() - QPoint(size.width() / 2, size.height() / 2);
    // A 1000 px window on an 800 px wide area would start at -101; max holds it at the edge.
    window->move(std::max(area.left(), centred.x()), std::max(area.top(), centred.y()));
}

} // namespace kit
