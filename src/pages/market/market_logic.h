#pragma once
// Controller of the market screen.

#include <memory>

#include "kit/logic.h"
#include "pages/market/market_state.h"

class StockInfo;

class MarketLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit MarketLogic(QObject *parent = nullptr);

    MarketState &state() { return m_state; }

    // Opens the stock page for `stock`: hands it over, then switches to page 2.
    void onStockDoubleClick(const std::shared_ptr<StockInfo> &stock);

private:
    MarketState m_state;
};
