#pragma once
// State of the watch list: the rows loaded from the server (copies of the reference store's
// instruments), split by market, the market shown, the sort rule and the selection that the
// watch-list page and every compact panel share.

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "services/bean/stock_info.h"
#include "widgets/btn_info.h"

struct SplashState;

using OptionalRow = std::shared_ptr<StockInfo>;

struct OptionalState
{
    // Market filters of `marketFilter` and of the tab descriptors.
    static constexpr int kAll = 0;
    static constexpr int kHongKong = 1;
    static constexpr int kUs = 2;
    static constexpr int kAShares = 3;
    // Height of one page row: a 36 px cell between two 0.4 px borders.
    static constexpr double kRowHeight = 36.8;
    static constexpr int kScrollMs = 200;

    // The reference store: source of the rows and of the market names.
    SplashState *splash = nullptr;
    // Rows of the market shown, in sort order, and the same rows by inner code (the first row
    // of a code that occurs twice).
    QList<OptionalRow> stockList;
    QHash<QString, OptionalRow> stockListMaps;
    // Every entry, in sort order; the compact panels show this list.
    QList<OptionalRow> stockAllListMaps;
    // Entries by market, in the server's order: A-shares (type 3), US (2), Hong Kong (1).
    QList<OptionalRow> stockHSListMaps;
    QList<OptionalRow> stockUSListMaps;
    QList<OptionalRow> stockHKListMaps;
    // Number of rows shown; 0 shows the empty state.
    int rowCount = 0;
    // Number of entries; 0 shows the compact panels' empty state.
    int allCount = 0;
    // The 19 column descriptors (title translated, key in `value`).
    QList<BtnInfo> listTitle;
    // The four market tabs: "全部" 0, "沪深" 3, "港股" 1, "美股" 2.
    QList<BtnInfo> marketBtn;
    // The watch-list page is the page shown.
    bool isVisible = false;
    int marketFilter = kAll;
    // Pointer state shared by the page and the compact panels: time of the last row release
    // (ms since the epoch), the selected row (into `stockList` on the page, into
    // `stockAllListMaps` in the panels), the pointer's distance from the window's origin at
    // the last press and whether it moved more than 5 px since.
    qint64 lastClickTime = 0;
    int selectedRow = 0;
    double downDistance = 0;
    bool pointerMoved = false;
    // Sort rule 0..30.
    int sortRule = 0;

    // What the page's row list offers the controller: its visible height and vertical offset,
    // an animated scroll to an offset, and taking the keyboard focus: always (the page was
    // chosen), or only while the list is in sight and nothing else in the window holds the
    // keyboard (a reload, which never takes the keys from the page or dialog the user is in).
    // Unset while no page shows the list.
    struct ListView
    {
        std::function<double()> height;
        std::function<double()> offset;
        std::function<void(double offset, int durationMs)> scrollTo;
        std::function<void()> focus;
        std::function<void()> focusIfFree;
    };
    ListView listView;
};
