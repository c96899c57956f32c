#pragma once
// The named theme colours of the order screens; each getter answers for the theme in force
// at the time of the call.

#include <QColor>

class TradeColorTool
{
public:
    QColor titleColor() const; // titles and values of the algorithmic dialogs
    QColor leftTextColor() const; // row labels, pop-up rows
    QColor bgColor() const; // panel and dialog background
    QColor popBgColor() const; // pop-up lists
    QColor borderColor() const; // field outlines
    QColor hitStringColor() const; // placeholder texts
    QColor fieldColor() const; // entered text
    QColor topBgColor() const; // a form's header
    QColor disableBorderColor() const; // outlines of disabled fields
    QColor bgLineColor() const; // separator lines of the trade page

    // Fixed colours of the order screens.
    static constexpr QRgb kFocusBorder = 0xFFC29B46;
    static constexpr QRgb kBuy = 0xFFFB5B51;
    static constexpr QRgb kSell = 0xFF00BD9A;
    static constexpr QRgb kFall = 0xFF27BB81;
    static constexpr QRgb kWarn = 0xFFCD961B;
};
