#pragma once
// Tab of the account's positions, with closing one or all of them.

#include <QWidget>

class TradePositionPage : public QWidget
{
    Q_OBJECT
public:
    explicit TradePositionPage(QWidget *parent = nullptr);
};
