#include "kline_chart/kline_pane_style.h"

#include <QFontMetricsF>
#include <QPainter>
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
        static const KLinePaneColors dark = resolve();
        return dark;
    }
    static const KLinePaneColors light = resolve();
    return light;
}

namespace KLinePaneStyle {

QFont font(int pixelSize)
{
    QFont f;
    f.setPixelSize(pixelSize);
    return f;
}

void drawFrame(QPainter &painter, const QColor &color, double x0, double y0, double width,
               double height)
{
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    const QLineF sides[] = {
        { x0, y0 + 0.5, x0 + width, y0 + 0.5 },
        { x0, y0 + height - 0.5, x0 + width, y0 + height - 0.5 },
        { x0 + 0.5, y0, x0 + 0.5, y0 + height },
        { x0 + width - 0.5, y0, x0 + width - 0.5, y0 + height },
    };
    painter.drawLines(sides, 4);
}

void drawHorizontalDashes(QPainter &painter, const QColor &color, double y, double plotWidth)
{
    QList<QLineF> dashes;
    for (double b = 0; b < plotWidth - 10; b += 10)
        dashes.append(QLineF(b + 15, y, b + 20, y));
    painter.setPen(QPen(color, 1));
    painter.drawLines(dashes);
}

void drawVerticalDashes(QPainter &painter, const QColor &color, double plotWidth, double plotHeight,
                        double y0)
{
    QList<QLineF> dashes;
    for (double x : { plotWidth / 2 + 10, plotWidth / 4 + 10, 3 * plotWidth / 4 + 10 })
        for (double c = 0; c < plotHeight - 10; c += 10)
            dashes.append(QLineF(x, y0 + c + 5, x, y0 + c + 10));
    painter.setPen(QPen(color, 1));
    painter.drawLines(dashes);
}

double tagWidth(const QString &text)
{
    return QFontMetricsF(font(10)).horizontalAdvance(text) + 10;
}

void drawTag(QPainter &painter, const QString &text, const QPointF &centre, const QColor &fill,
             const QColor &textColor)
{
    const double width = tagWidth(text);
    const QRectF box(centre.x() - width / 2, centre.y() - 8, width, 16);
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
    const QFont f = font(pixelSize);
    const QFontMetricsF metrics(f);
    painter.setFont(f);
    const double baseline
        = centred ? y - metrics.height() / 2 + metrics.ascent() : y + metrics.ascent();
    for (const auto &run : runs) {
        painter.setPen(run.second);
        painter.drawText(QPointF(x, baseline), run.first);
        x += metrics.horizontalAdvance(run.first);
    }
}

void drawTextAt(QPainter &painter, const QString &text, double x, double y)
{
    painter.drawText(QPointF(x, y + QFontMetricsF(painter.font()).ascent()), text);
}

} // namespace KLinePaneStyle
