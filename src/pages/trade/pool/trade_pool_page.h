#pragma once
// Tab of the securities-lending pool.

#include <QWidget>

class TradePoolPage : public QWidget
{
    Q_OBJECT
public:
    explicit TradePoolPage(QWidget *parent = nullptr);
};
