#pragma once
// The docked order form: buy and sell sides of limit and algorithmic orders.

#include <QWidget>

class TradeNewPage : public QWidget
{
    Q_OBJECT
public:
    explicit TradeNewPage(QWidget *parent = nullptr);
};
