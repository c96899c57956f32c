#pragma once
// View of the stock screen.

#include <QWidget>

#include "kit/registry.h"
#include "pages/stock/stock_logic.h"

class StockPage : public QWidget
{
    Q_OBJECT
public:
    explicit StockPage(QWidget *parent = nullptr);

    StockLogic *logic() const { return m_logic.get(); }

private:
    kit::Registered<StockLogic> m_logic{ this };
};
