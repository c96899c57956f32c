#pragma once
// What the three K-line panes draw alike: the themed colours they read, the fonts, the frame
// and the dashed grid, the rounded cross-hair tags and coloured runs of top text.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>

class QPainter;

struct KLinePaneColors
{
    QColor frame; // frame and grid
    QColor label; // scale labels and top texts
    QColor cross; // cross-hair lines
    // The colours of the theme in force.
    static KLinePaneColors current();
};

namespace KLinePaneStyle {

QFont font(int pixelSize);
// The four sides of the plot area x0 … x0 + width by y0 … y0 + height, 1 px.
void drawFrame(QPainter &painter, const QColor &color, double x0, double y0, double width,
               double height);
// Horizontal dashed line at y: 5 px dashes from b + 15 to b + 20 while b < plotWidth − 10.
void drawHorizontalDashes(QPainter &painter, const QColor &color, double y, double plotWidth);
// Vertical dashed lines at a quarter, half and three quarters of the plot width (after the
// left margin), dashes from c + 5 to c + 10 while c < plotHeight − 10, starting at y0.
void drawVerticalDashes(QPainter &painter, const QColor &color, double plotWidth, double plotHeight,
                        double y0 = 0);
// A text centred in a filled rounded box (text width + 10 by 16, radius 8) centred at centre.
void drawTag(QPainter &painter, const QString &text, const QPointF &centre, const QColor &fill,
             const QColor &textColor);
// Width of a tag for a text.
double tagWidth(const QString &text);
// Runs of text written one after another from x, centred vertically on y (or top at y).
void drawRuns(QPainter &painter, const QList<QPair<QString, QColor>> &runs, double x, double y,
              int pixelSize, bool centred);
// Draws text with its top-left corner at (x, y).
void drawTextAt(QPainter &painter, const QString &text, double x, double y);

} // namespace KLinePaneStyle
