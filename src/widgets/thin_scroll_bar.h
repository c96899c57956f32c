#pragma once
// The terminal's thin vertical scroll bar: a rounded handle on a clear track, without arrows,
// in place of the platform's bar. Applied again on a theme change with the new handle colour.

class QColor;
class QScrollBar;

class ThinScrollBar
{
public:
    static void style(QScrollBar *bar, const QColor &handle);
    static constexpr int kWidth = 6;
};
