#pragma once
// The chart colours shared by every chart, independent of the theme (ARGB).

#include <QColor>
#include <QRgb>

namespace zk_chart_config {

// Rising candles, volume bars and texts; also the flat volume bars of the K-line volume pane.
inline constexpr QRgb upColor = 0xFFFB5B51;
// Falling candles, volume bars and texts.
inline constexpr QRgb dnColor = 0xFF27BB81;
// Flat candles; the information box's prices when there is no previous bar.
inline constexpr QRgb pColor = 0xFFD8DDE8;
// The RSI line of the minute chart.
inline constexpr QRgb rsiColor = 0xFFFF798B;
// The dot at the cross-hair.
inline constexpr QRgb dotColor = 0xFFF44336;
// Background and text of the cross-hair's price and time labels.
inline constexpr QRgb timePriceMarkColor = 0xFF2196F3;
inline constexpr QRgb timePriceTextColor = 0xFFFFFFFF;
// First, second and third line of a pane and the matching runs of an indicator pane's text.
inline constexpr QRgb kValue1Color = 0xFF795548;
inline constexpr QRgb kValue2Color = 0xFF2196F3;
inline constexpr QRgb kValue3Color = 0xFF9C27B0;

// A chart colour as a QColor (alpha kept).
inline QColor color(QRgb argb)
{
    return QColor::fromRgba(argb);
}

} // namespace zk_chart_config
