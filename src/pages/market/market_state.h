#pragma once
// State of the market screen: the rows of the market shown (the reference store's own
// instrument objects), the window of rows loaded, the selection and pointer bookkeeping, and
// the tab, drop-down and column descriptors.

#include <QList>
#include <algorithm>
#include <utility>

#include "pages/splash/splash_state.h"
#include "widgets/btn_info.h"

struct MarketState
{
    // Height of one row: a 36-pixel cell and a 0.4-pixel border above and below.
    static constexpr double kRowHeight = 36.8;
    // Rows loaded before and from the anchor row.
    static constexpr qint64 kRowsBefore = 20;
    static constexpr qint64 kRowsAfter = 40;

    SplashState *splash = nullptr;
    // Rows of the market shown, by inner code; row index = position.
    StockMap stockListMaps;
    // Column set of the market shown (19 columns, or 17 without the limit prices); each
    // descriptor's value is its column number.
    QList<BtnInfo> headerCells;
    QList<BtnInfo> scrollbarCells;
    qint64 rowCount = 0;
    qint64 anchorRow = 0;
    bool isVisible = true;
    QList<BtnInfo> listTitle;
    QList<BtnInfo> marketBtn;
    QList<BtnInfo> hsMarketList;
    QList<BtnInfo> usMarketList;
    qint64 lastClickTime = 0;
    qint64 selectedRow = 0;
    double downDistance = 0;
    bool pointerMoved = false;
    qint64 businType = 2;
    // Market code of the rows shown.
    int marketCode = 107;

    // Rows [first, last) of the window around `anchor` in a table of `rows` rows.
    static std::pair<qint64, qint64> window(qint64 anchor, qint64 rows)
    {
        return { std::max<qint64>(0, anchor - kRowsBefore),
                 std::min<qint64>(rows, anchor + kRowsAfter) };
    }
    // The markets that show the limit-up and limit-down columns.
    static bool hasLimitColumns(int code) { return code == 107 || code == 101 || code == 102; }

    std::shared_ptr<StockInfo> stockAt(qint64 row) const
    {
        if (row < 0 || row >= stockListMaps.size())
            return nullptr;
        return stockListMaps.at(row).second;
    }
};
