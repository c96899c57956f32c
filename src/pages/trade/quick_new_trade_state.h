#pragma once
// State of the quick-order dialog: the side shown and the instrument it was opened on.

#include <QStringList>
#include <memory>

struct StockInfo;

struct QuickNewTradeState
{
    QStringList buttonList { QStringLiteral("买入"), QStringLiteral("卖出") };
    int index = 0; // 0 the buy form, 1 the sell form
    int pageController = 0; // the form page shown
    std::shared_ptr<StockInfo> stockInfo; // the opener's instrument, once the dialog is ready
};
