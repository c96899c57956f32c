#pragma once
// Controller of the stock screen.

#include "kit/logic.h"
#include "pages/stock/stock_state.h"

class StockLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit StockLogic(QObject *parent = nullptr);

    StockState &state() { return m_state; }

private:
    StockState m_state;
};
