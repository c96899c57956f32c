#pragma once
// View of the quicknewtrade screen.

#include <QWidget>

#include "kit/registry.h"
#include "pages/trade/quick_new_trade_logic.h"

class QuickNewTradePage : public QWidget
{
    Q_OBJECT
public:
    explicit QuickNewTradePage(QWidget *parent = nullptr);

    QuickNewTradeLogic *logic() const { return m_logic.get(); }

private:
    kit::Registered<QuickNewTradeLogic> m_logic{ this };
};
