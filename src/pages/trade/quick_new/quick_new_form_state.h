#pragma once
// What the quick buy and sell forms share: the instrument and its sizing inputs, the text
// fields, the account shown and the nine focus nodes. The rule values the order checks read
// come from OrderFormState.

#include <QList>
#include <QString>
#include <array>
#include <memory>

#include "pages/trade/trade_new/logic/form_focus_node.h"
#include "pages/trade/trade_new/manager/order_form_state.h"
#include "services/bean/stock_info.h"

struct QuickNewFormState : OrderFormState
{
    int partIndex = -1; // marked fraction 0..3 (全部, 1/2, 1/3, 1/4); -1 none
    bool isWarn = false; // QFII warning strip
    QString currency;
    kit::TextController stockCodeVC;
    double exchangeRate = 1; // the side's rate from currency to HKD
    QString accountNo; // the securities trade account
    std::shared_ptr<StockInfo> stockInfo; // the reference store's own object
    QList<std::shared_ptr<StockInfo>> searchList;
    bool isSelectStock = false; // the code field shows the chosen instrument's name

    FormFocusNode pageFocusNode;
    FormFocusNode codeFocusNode;
    FormFocusNode numFocusNode;
    FormFocusNode priceFocusNode;
    std::array<FormFocusNode, 4> partFocusNodes;
    FormFocusNode orderFocusNode;
};
