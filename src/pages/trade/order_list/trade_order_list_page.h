#pragma once
// Tab of today's orders, with cancelling the marked ones.

#include <QWidget>

class TradeOrderListPage : public QWidget
{
    Q_OBJECT
public:
    explicit TradeOrderListPage(QWidget *parent = nullptr);
};
