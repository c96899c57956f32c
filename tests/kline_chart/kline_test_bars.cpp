/*
 * Builds the inputs and pixel checks shared by the candlestick chart tests. A bar list comes from
 * waveBars or flatBars, and param wraps it with its display settings for a chart to hold. The two
 * colour checks then read back what was painted on an image. No randomness is involved, so a test
 * can state exact expectations.
 */
#include "kline_test_bars.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

#include "kline_chart/zk_data_util.h"

namespace klinetest {

QList<KLineInfo> waveBars(int n, bool withIndicators)
{
    QList<KLineInfo> bars;
    bars.reserve(n);
    const QDateTime first(QDate(2024, 1, 2), QTime(16, 0));
    double previous = 10;
    for (int i = 0; i < n; ++i) {
        KLineInfo bar;
        bar.time = first.addDays(i).toMSecsSinceEpoch();
        bar.close = 10 + std::sin(i / 7.0) * 0.8 + std::sin(i / 31.0) * 1.5;
        bar.open = previous;
        // The margins keep the high above and the low below the body: bar 0, with open and close
        // both 10, runs from 9.9 to 10.1.
        bar.high = std::max(bar.open, bar.close) + 0.1 + 0.05 * (i % 3);
        bar.low = std::min(bar.open, bar.close) - 0.1 - 0.04 * (i % 4);
        bar.volume = 100000 + (i * 7919) % 400000;
        previous = bar.close;
        bars.append(bar);
    }
    if (withIndicators)
        ZkDataUtil::calculate(bars);
    return bars;
}

QList<KLineInfo> flatBars(int n, double price, qint64 volume)
{
    QList<KLineInfo> bars;
    for (int i = 0; i < n; ++i) {
        KLineInfo bar;
        bar.time = QDateTime(QDate(2024, 3, 5), QTime(9, 30)).addSecs(60 * i).toMSecsSinceEpoch();
        bar.open = bar.close = bar.high = bar.low = price;
        bar.volume = volume;
        bars.append(bar);
    }
    return bars;
}

std::shared_ptr<KLineChartParamInfo> param(QList<KLineInfo> bars, int decimals, int selectedType)
{
    auto info = std::make_shared<KLineChartParamInfo>();
    info->kLineList = std::move(bars);
    info->decimals = decimals;
    info->selectedType = selectedType;
    return info;
}

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; filled with alpha 0, unpainted ones fail the alpha test
    // in columnHas.
    image.fill(Qt::transparent);
    return image;
}

bool sameColor(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

bool columnHas(const QImage &image, int x, int y0, int y1, const QColor &color, int tolerance)
{
    // The rows are clipped to the image but x is not, so x must lie inside the width.
    for (int y = std::max(0, y0); y <= std::min(image.height() - 1, y1); ++y) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.alpha() > 200 && sameColor(pixel, color, tolerance))
            return true;
    }
    return false;
}

} // namespace klinetest
