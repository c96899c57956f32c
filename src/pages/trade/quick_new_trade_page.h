#pragma once
// View of the quicknewtrade screen.

#include <QWidget>
#include <memory>

#include "kit/registry.h"
#include "pages/trade/quick_new_trade_logic.h"

struct StockInfo;

class QuickNewTradePage : public QWidget
{
    Q_OBJECT
public:
    explicit QuickNewTradePage(QWidget *parent = nullptr);
    // The order form for an instrument; none leaves the instrument to choose.
    explicit QuickNewTradePage(std::shared_ptr<StockInfo> stock, QWidget *parent = nullptr);

    const std::shared_ptr<StockInfo> &stock() const { return m_stock; }

    QuickNewTradeLogic *logic() const { return m_logic.get(); }

private:
    std::shared_ptr<StockInfo> m_stock;
    kit::Registered<QuickNewTradeLogic> m_logic{ this };
};
