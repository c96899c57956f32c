#pragma once
// What the three K-line panes draw alike: the themed colours they read, the fonts, the frame
// and the dashed grid, the rounded cross-hair tags and coloured runs of top text.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QVarLengthArray>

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

// The application font at a pixel size and its metrics. Both are made once per size and kept
// until the application font changes.
QFont font(int pixelSize);
QFontMetricsF metrics(int pixelSize);
// The metrics of a painter's font (kept when it is one of the sizes above).
QFontMetricsF metrics(const QFont &font);

// Lines of one pen gathered and stroked by one call: a pane's frame and dashed grid.
class LineBatch
{
public:
    // The same lines as drawFrame, drawHorizontalDashes and drawVerticalDashes below.
    void frame(double x0, double y0, double width, double height);
    void horizontalDashes(double y, double plotWidth);
    void verticalDashes(double plotWidth, double plotHeight, double y0 = 0);
    // Any other horizontal or vertical line.
    void add(const QLineF &line) { m_lines.append(line); }
    // Draws the lines 1 px wide in a colour, as a square-capped pen without antialiasing
    // would, and empties the batch.
    void draw(QPainter &painter, const QColor &color);

private:
    QVarLengthArray<QLineF, 1024> m_lines;
};
// The four sides of the plot area x0 … x0 + width by y0 … y0 + height, 1 px.
void drawFrame(QPainter &painter, const QColor &color, double x0, double y0, double width,
               double height);
// Horizontal dashed line at y: 5 px dashes from b + 15 to b + 20 while b < plotWidth − 10.
void drawHorizontalDashes(QPainter &painter, const QColor &color, double y, double plotWidth);
// Vertical dashed lines at a quarter, half and three quarters of the plot width (after the
// left margin), dashes from c + 5 to c + 10 while c < plotHeight − 10, starting at y0.
void drawVerticalDashes(QPainter &painter, const QColor &color, double plotWidth, double plotHeight,
                        double y0 = 0);
// Fills rectangles in one colour (a pane's candles or bars of that colour), no antialiasing.
void fillRects(QPainter &painter, const QRectF *rects, qsizetype count, QRgb color);
// Fills lists[i] in colors[i], colour by colour.
template <qsizetype N, size_t M>
void fillRects(QPainter &painter, const QVarLengthArray<QRectF, N> (&lists)[M],
               const QRgb (&colors)[M])
{
    for (size_t i = 0; i < M; ++i)
        fillRects(painter, lists[i].constData(), lists[i].size(), colors[i]);
}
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
// A scale label of the right column: drawn as drawTextAt does, but moved left where a long
// text would pass the pane's right edge `right` (it then ends 2 px before it). Returns the box
// the text takes.
QRectF drawScaleLabel(QPainter &painter, const QString &text, double x, double y, double right);

} // namespace KLinePaneStyle
