#pragma once
// Tab of the algorithmic parent orders.

#include <QWidget>

class TradeAlgorithmPage : public QWidget
{
    Q_OBJECT
public:
    explicit TradeAlgorithmPage(QWidget *parent = nullptr);
};
