#pragma once
// Sizing of the terminal's one top-level window as it moves between screens of the session.

#include <QSize>

class QWidget;

namespace kit {

// Gives `window` the size `size`, also as its minimum, and centres it on the available area
// of its screen (the primary one before it has a screen), keeping its top-left corner inside.
void resizeCentred(QWidget *window, QSize size);

} // namespace kit
