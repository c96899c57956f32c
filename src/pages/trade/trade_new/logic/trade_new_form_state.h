#pragma once
// What the docked buy and sell forms share: the order-type lists and indexes, the algorithmic
// window, the instrument and its sizing inputs, the text fields and the focus nodes. The rule
// values the order checks read come from OrderFormState.

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

#include "pages/trade/trade_new/logic/form_focus_node.h"
#include "pages/trade/trade_new/manager/order_form_state.h"
#include "services/bean/algo_time_info.h"
#include "services/bean/stock_info.h"

struct TradeNewFormState : OrderFormState
{
    QStringList typeList { QStringLiteral("限价单"), QStringLiteral("TWAP"), QStringLiteral("VWAP"),
                           QStringLiteral("Trigger") };
    QStringList priceList { QStringLiteral("限价"), QStringLiteral("市价") };
    QStringList marketList { QStringLiteral("对手一档"), QStringLiteral("对手二档") };
    QStringList conditionList { QStringLiteral("大于"), QStringLiteral("大于等于"),
                                QStringLiteral("小于"), QStringLiteral("小于等于") };
    int typeIndex = 0; // 0 limit order, 1 TWAP, 2 VWAP, 3 Trigger
    int conditionIndex = 0;
    QString startTime; // "yyyy-MM-dd HH:mm"
    QString endTime;
    bool isAlgorithm = false; // the user may place algorithmic orders
    int partIndex = -1; // marked fraction 0..3 (全部, 1/2, 1/3, 1/4); -1 none
    bool isWarn = false; // QFII warning strip
    QString currency;
    kit::TextController stockCodeVC;
    kit::TextController triggerPriceVC;
    double exchangeRate = 1;
    std::shared_ptr<StockInfo> stockInfo; // the reference store's own object
    QList<std::shared_ptr<StockInfo>> searchList;
    bool isSelectStock = false; // the code field shows the chosen instrument's name
    std::optional<AlgoTimeInfo> algoTimeInfo;

    FormFocusNode pageFocusNode;
    FormFocusNode typeFocusNode;
    FormFocusNode codeFocusNode;
    FormFocusNode numFocusNode;
    FormFocusNode priceFocusNode;
    FormFocusNode triggerFocusNode;
    std::array<FormFocusNode, 4> partFocusNodes;
    FormFocusNode orderFocusNode;

    bool isTrigger() const { return typeIndex == 3; }
    bool isMarketPrice() const { return typeIndex >= 1 && priceIndex == 1; }
};
