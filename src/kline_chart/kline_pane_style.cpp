/*
 * Supplies the drawing helpers the panes share: theme colours, fonts with their metrics, one-pixel
 * frames and dashes, rounded tags and lines of text. Colours and fonts sit in function-local
 * statics, built on first need and reused by later paints. LineBatch gathers lines and paints them
 * in one go; the free frame and dash functions wrap it for a single figure. QPainter places text
 * by its baseline, so drawTextAt and drawRuns convert from a top or middle y with the cached
 * metrics.
 */
#include "kline_chart/kline_pane_style.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <QPainterPath>

#include "common/color/qx_color_config.h"
#include "common/tool/theme_utils.h"

KLinePaneColors KLinePaneColors::current()
{
    // The palette is fixed per theme; resolve each theme's colours once.
    auto resolve = [] {
        const QxColorConfig palette;
        return KLinePaneColors { palette.color38, palette.color37, palette.color25 };
    };
    if (ThemeUtils::isDark()) {
        // Filled on the first call under this theme, so the palette is read while the theme is in
        // force.
        static const KLinePaneColors dark = resolve();
        return dark;
    }
    static const KLinePaneColors light = resolve();
    return light;
}

namespace KLinePaneStyle {

namespace {

struct FontEntry
{
    QFont font;
    QFontMetricsF metrics;
};

// Fonts by pixel size, for the application font they were made from. Painting happens on the
// GUI thread only.
const FontEntry &fontEntry(int pixelSize)
{
    static QFont appFont;
    static std::map<int, FontEntry> entries;
    const QFont current = QGuiApplication::font();
    // A new application font drops every entry and with it the references handed out before, so a
    // reference must not be kept beyond the drawing step that fetched it.
    if (!entries.empty() && !(current == appFont && current.resolveMask() == appFont.resolveMask()))
        entries.clear();
    appFont = current;
    auto found = entries.find(pixelSize);
    if (found == entries.end()) {
        QFont f;
        f.setPixelSize(pixelSize);
        // A std::map leaves its other nodes in place on insertion, so references to other sizes
        // survive this.
        found = entries.emplace(pixelSize, FontEntry { f, QFontMetricsF(f) }).first;
    }
    return found->second;
}

} // namespace

QFont font(int pixelSize) { return fontEntry(pixelSize).font; }

QFontMetricsF metrics(int pixelSize) { return fontEntry(pixelSize).metrics; }

QFontMetricsF metrics(const QFont &f)
{
    // A font sized in points reports a pixel size of -1 and is measured directly. The comparison
    // below turns away fonts of a cached size that differ in family or weight.
    if (f.pixelSize() > 0) {
        const FontEntry &entry = fontEntry(f.pixelSize());
        if (entry.font == f)
            return entry.metrics;
    }
    return QFontMetricsF(f);
}

void LineBatch::frame(double x0, double y0, double width, double height)
{
    // The half pixel puts each line at the middle of a pixel row or column inside the box: a width
    // of 100 from 0 has its sides at 0.5 and 99.5.
    m_lines.append({ x0, y0 + 0.5, x0 + width, y0 + 0.5 });
    m_lines.append({ x0, y0 + height - 0.5, x0 + width, y0 + height - 0.5 });
    m_lines.append({ x0 + 0.5, y0, x0 + 0.5, y0 + height });
    m_lines.append({ x0 + width - 0.5, y0, x0 + width - 0.5, y0 + height });
}

void LineBatch::horizontalDashes(double y, double plotWidth)
{
    // Dashes of 5 px with gaps of 5, starting a gap after the left margin of 10. A plot width of
    // 40 gives 15-20, 25-30 and 35-40; the loop's bound keeps the last dash within the plot.
    for (double b = 0; b < plotWidth - 10; b += 10)
        m_lines.append(QLineF(b + 15, y, b + 20, y));
}

void LineBatch::verticalDashes(double plotWidth, double plotHeight, double y0)
{
    // The half and the two quarters of the plot, moved by the left margin: 210, 110 and 310 for a
    // width of 400.
    for (double x : { plotWidth / 2 + 10, plotWidth / 4 + 10, 3 * plotWidth / 4 + 10 })
        for (double c = 0; c < plotHeight - 10; c += 10)
            m_lines.append(QLineF(x, y0 + c + 5, x, y0 + c + 10));
}

void LineBatch::draw(QPainter &painter, const QColor &color)
{
    // Every line here is horizontal or vertical: the band a square-capped 1 px pen covers is a
    // rectangle half a pixel wider on each side and at each end, and filling it sets exactly
    // the pixels the stroke would, at any scale, for a fraction of the stroker's cost.
    Q_ASSERT(!painter.testRenderHint(QPainter::Antialiasing));
    // fillRect below takes its own brush; this pen and the empty brush remain set on the painter
    // after the call.
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    const QBrush brush(color);
    for (const QLineF &line : m_lines) {
        const double left = std::min(line.x1(), line.x2());
        const double top = std::min(line.y1(), line.y2());
        // A dash from 15 to 20 at y = 0.5 becomes a rectangle from 14.5 to 20.5 across and 0 to 1
        // down.
        painter.fillRect(QRectF(left - 0.5, top - 0.5, std::abs(line.dx()) + 1,
                                std::abs(line.dy()) + 1),
                         brush);
    }
    // Emptied so that the batch can be filled again for another colour.
    m_lines.clear();
}

void drawFrame(QPainter &painter, const QColor &color, double x0, double y0, double width,
               double height)
{
    LineBatch batch;
    batch.frame(x0, y0, width, height);
    batch.draw(painter, color);
}

void drawHorizontalDashes(QPainter &painter, const QColor &color, double y, double plotWidth)
{
    LineBatch batch;
    batch.horizontalDashes(y, plotWidth);
    batch.draw(painter, color);
}

void drawVerticalDashes(QPainter &painter, const QColor &color, double plotWidth, double plotHeight,
                        double y0)
{
    LineBatch batch;
    batch.verticalDashes(plotWidth, plotHeight, y0);
    batch.draw(painter, color);
}

void fillRects(QPainter &painter, const QRectF *rects, qsizetype count, QRgb color)
{
    if (count == 0)
        return;
    // fromRgba keeps the alpha, which the QColor constructor taking a QRgb ignores.
    const QBrush brush { QColor::fromRgba(color) };
    for (qsizetype i = 0; i < count; ++i)
        painter.fillRect(rects[i], brush);
}

// Leaves 5 px on each side of the text. It measures at size 10, the size drawTag draws with, and
// the two must change together.
double tagWidth(const QString &text) { return metrics(10).horizontalAdvance(text) + 10; }

void drawTag(QPainter &painter, const QString &text, const QPointF &centre, const QColor &fill,
             const QColor &textColor)
{
    const double width = tagWidth(text);
    const QRectF box(centre.x() - width / 2, centre.y() - 8, width, 16);
    // The restore matters beyond pen and font: antialiasing left on would trip the assertion in
    // LineBatch::draw.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 8, 8);
    painter.setFont(font(10));
    painter.setPen(textColor);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

void drawRuns(QPainter &painter, const QList<QPair<QString, QColor>> &runs, double x, double y,
              int pixelSize, bool centred)
{
    const FontEntry &entry = fontEntry(pixelSize);
    const QFontMetricsF &m = entry.metrics;
    painter.setFont(entry.font);
    // With height 12 and ascent 9, y = 20 gives a baseline of 23 when y is the middle and 29 when
    // it is the top.
    const double baseline = centred ? y - m.height() / 2 + m.ascent() : y + m.ascent();
    for (const auto &run : runs) {
        if (run.first.isEmpty())
            continue;
        painter.setPen(run.second);
        painter.drawText(QPointF(x, baseline), run.first);
        x += m.horizontalAdvance(run.first);
    }
}

void drawTextAt(QPainter &painter, const QString &text, double x, double y)
{
    painter.drawText(QPointF(x, y + metrics(painter.font()).ascent()), text);
}

QRectF drawScaleLabel(QPainter &painter, const QString &text, double x, double y, double right)
{
    const QFontMetricsF m = metrics(painter.font());
    const double width = m.horizontalAdvance(text);
    // Moves the label left if it would end closer than 2 px to the right edge: 60 px wide at x =
    // 545 with right = 600, it starts at 538.
    const double left = std::min(x, right - 2 - width);
    drawTextAt(painter, text, left, y);
    return QRectF(left, y, width, m.height());
}

} // namespace KLinePaneStyle
