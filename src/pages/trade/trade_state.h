#pragma once
// State of the trade screen: the side shown, the bottom tabs of the securities account and the
// tab shown, the instrument of the chart with its period tab and chart inputs, and whether the
// order form and chart are folded away.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "kline_chart/k_line_chart_param_info.h"
#include "kline_chart/minute_chart_param_info.h"
#include "services/bean/resp_stock_k_line.h"
#include "services/bean/resp_stock_minute.h"
#include "services/bean/stock_info.h"

struct OptionalState;

// The bottom tabs of the securities side; each kind is one page made once for the screen.
enum class TradeTab { Position, OrderList, Algorithm, History, Pool };

// Position of a page view: which of its pages stands in front.
struct PageController
{
    int page = 0;
};

struct TradeState
{
    // The watch list's state; its entries decide between subscribing and loading on return.
    OptionalState *optionalState = nullptr;
    // The trade page is the page shown and has been reloaded since; live quotes apply only then.
    bool isVisible = false;
    // The instrument of the chart and the head row: the reference store's shared record.
    std::shared_ptr<StockInfo> stockInfo;
    int decimals = 2;

    // Untranslated titles of the bottom tabs in tab order, and their pages.
    QStringList listType;
    QList<TradeTab> pageList;
    int listSelectedType = 0;
    PageController pageController;

    // Untranslated titles of the period tabs: 0 the minute chart, 1..6 K-line periods.
    QStringList kChartType { QStringLiteral("分时"),   QStringLiteral("1分钟"),
                             QStringLiteral("5分钟"),  QStringLiteral("10分钟"),
                             QStringLiteral("30分钟"), QStringLiteral("1小时"),
                             QStringLiteral("日K") };
    int kChartSelectedType = 0;

    QString tradeTime;
    std::optional<RespStockMinute> respStockMinute;
    std::optional<MinuteChartParamInfo> minuteChartParamInfo;
    std::optional<RespStockKLine> respStockKLine;
    std::optional<KLineChartParamInfo> kLineChartParamInfo;

    // Untranslated titles of the two sides: 0 securities, 1 options.
    QStringList topType { QStringLiteral("证券交易"), QStringLiteral("期权交易") };
    int topSelectedType = 0;
    PageController topPageController;

    // The order form and the chart are folded away; the tabs fill the side.
    bool isListExpanded = false;
    // The algorithmic order whose child orders the orders tab is to show; 0 none.
    qint64 algorithmId = 0;

    // Untranslated titles of the option tabs.
    QStringList optionType { QStringLiteral("持仓合约"), QStringLiteral("历史合约") };
    int optionSelectedType = 0;
    PageController optionPageController;
};
