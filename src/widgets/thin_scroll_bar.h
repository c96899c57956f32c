#pragma once
// The terminal's thin vertical scroll bar: a rounded handle on a clear track, without arrows,
// in place of the platform's bar. Applied again on a theme change with the new handle colour.

class QColor;
class QScrollBar;

class ThinScrollBar
{
public:
    static void style(QScrollBar *bar, const QColor &handle);
    // The same bar with the handle of the forms and panels: mid grey, readable on the dark and
    // on the light backgrounds alike.
    static void style(QScrollBar *bar);
    static QColor panelHandle();
    static constexpr int kWidth = 6;
};
