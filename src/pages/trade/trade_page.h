#pragma once
// View of the trade screen.

#include <QWidget>

#include "kit/registry.h"
#include "pages/trade/trade_logic.h"

class TradePage : public QWidget
{
    Q_OBJECT
public:
    explicit TradePage(QWidget *parent = nullptr);

    TradeLogic *logic() const { return m_logic.get(); }

private:
    kit::Registered<TradeLogic> m_logic{ this };
};
