#pragma once
// View of the market screen.

#include <QWidget>

#include "kit/registry.h"
#include "pages/market/market_logic.h"

class MarketPage : public QWidget
{
    Q_OBJECT
public:
    explicit MarketPage(QWidget *parent = nullptr);

    MarketLogic *logic() const { return m_logic.get(); }

private:
    kit::Registered<MarketLogic> m_logic{ this };
};
