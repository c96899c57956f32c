#pragma once
// Lists follow the pointer: a press and drag with the mouse, a finger or a pen scrolls the
// surface under it by the distance dragged, while a press without a drag stays a click.
//
// One application-wide filter watches the pointer (touch and pen reach widgets as the mouse
// events Qt makes of them). A left press inside a surface is held back; a move of more than
// kThreshold pixels makes the gesture a drag, which the pressed widget never sees. A release
// without a drag hands the held press to its widget first, then the release: rows are chosen
// and buttons inside rows clicked as before. A second press or a double click while the
// press is held hands it over at once. Moves without a button pass untouched (hover), as do
// other buttons, events sent by code and presses on widgets that drag for themselves (text
// fields, sliders, spin and combo boxes).

#include <QPointF>
#include <QPointer>
#include <functional>

class QAbstractScrollArea;
class QWidget;

namespace kit {

struct DragScrollTarget
{
    // The scroll position (x, y) in pixels.
    std::function<QPointF()> offset;
    // Moves to a position; the target keeps it within its range.
    std::function<void(QPointF)> scrollTo;
    // A drag that moved the surface ended; it began at `from`. May be empty.
    std::function<void(QPointF from)> finished;
    // Whether a press at this point of the surface (its coordinates) may start a drag. Empty:
    // everywhere.
    std::function<bool(QPointF)> startsAt;
};

namespace DragScroll {

// Pixels a pointer moves from its press before the gesture is a drag.
inline constexpr double kThreshold = 5;

// Makes the area's viewport a drag surface over its scroll bars. Item views that scroll by
// items move by whole rows and columns; an axis whose bar is always off stays put.
void enable(QAbstractScrollArea *area);
// Makes `surface` and everything inside it a drag surface over `target`.
void enable(QWidget *surface, DragScrollTarget target);
// Whether a press in `widget` would start on a drag surface.
bool isEnabled(const QWidget *surface);

} // namespace DragScroll

} // namespace kit
