#pragma once
// State of the stock screen: the instrument shown, its ticks, the period tab, the chart inputs
// and the header's toggle buttons.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "kline_chart/k_line_chart_param_info.h"
#include "kline_chart/minute_chart_param_info.h"
#include "services/bean/resp_stock_k_line.h"
#include "services/bean/resp_stock_minute.h"
#include "services/bean/stock_detail_info.h"
#include "services/bean/stock_info.h"
#include "widgets/btn_info.h"

struct StockState
{
    std::shared_ptr<StockInfo> stockInfo;
    int decimals = 2;
    bool isShow = false;
    // Ticks of the instrument, newest first.
    QList<StockDetailInfo> detailList;

    BtnInfo showOptionalListBtn;
    BtnInfo showStockDetailBtn;
    BtnInfo isOptionalBtn;
    BtnInfo fullScreenBtn;

    // Untranslated titles of the seven period tabs.
    QStringList kChartType;
    int kChartSelectedType = 0;

    QString tradeTime;
    std::optional<RespStockMinute> minuteResp;
    std::optional<MinuteChartParamInfo> minuteParam;
    std::optional<RespStockKLine> kLineResp;
    std::optional<KLineChartParamInfo> kLineParam;
    QString currentSession;
    bool isDelay = false;
    bool isIndex = false;

    static QStringList stockTitles();
    static QStringList indexTitles();
    StockState();
};
