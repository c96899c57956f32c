#pragma once
// Tab of the trade history over a chosen range.

#include <QWidget>

class TradeHistoryPage : public QWidget
{
    Q_OBJECT
public:
    explicit TradeHistoryPage(QWidget *parent = nullptr);
};
