/*
 * Supplies the start values of the stock screen: four toggle buttons with their image paths, and
 * the period tab titles for a stock or an index. A new state starts with the stock titles,
 * matching isIndex being false.
 */
#include "pages/stock/stock_state.h"

namespace {

// Derives four image paths from one base name: "kline_icon_left" gives kline_icon_left.png, then
// the same name with _selected, _hover and _selected_hover.
BtnInfo toggle(const QString &title, const QString &imageSet, bool selected)
{
    const QString base = QStringLiteral("assets/images/") + imageSet;
    BtnInfo b;
    b.title = title;
    b.image = base + QStringLiteral(".png");
    b.selectedImage = base + QStringLiteral("_selected.png");
    b.hoverImage = base + QStringLiteral("_hover.png");
    b.selectedHoverImage = base + QStringLiteral("_selected_hover.png");
    b.isSelected = selected;
    b.imageWidth = 20;
    return b;
}

} // namespace

QStringList StockState::stockTitles()
{
    return { QStringLiteral("分时"),   QStringLiteral("1分钟"),  QStringLiteral("5分钟"),
             QStringLiteral("10分钟"), QStringLiteral("30分钟"), QStringLiteral("1小时"),
             QStringLiteral("日K") };
}

// Also seven titles, but a position means another period here: position 2 is 30分钟, against 5分钟 for
// a stock.
QStringList StockState::indexTitles()
{
    return { QStringLiteral("分时"),  QStringLiteral("1分钟"), QStringLiteral("30分钟"),
             QStringLiteral("1小时"), QStringLiteral("日K"),   QStringLiteral("周K"),
             QStringLiteral("月K") };
}

StockState::StockState()
    : showOptionalListBtn(
        toggle(QStringLiteral("收起左侧"), QStringLiteral("kline_icon_left"), true))
    , showStockDetailBtn(
          toggle(QStringLiteral("收起右侧"), QStringLiteral("kline_icon_right"), true))
    , isOptionalBtn(toggle(QStringLiteral("自选"), QStringLiteral("kline_icon_optional"), false))
    , fullScreenBtn(toggle(QStringLiteral("全屏"), QStringLiteral("kline_icon_fullscreen"), false))
    , kChartType(stockTitles())
{ }
