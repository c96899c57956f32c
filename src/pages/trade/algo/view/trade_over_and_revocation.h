#pragma once
// Confirmation to terminate an algorithmic parent order and cancel its unfilled child orders;
// laid out as the plain termination, with its own title and text.

#include "pages/trade/algo/view/trade_algorithm_over.h"

class TradeOverAndRevocation : public TradeAlgorithmOver
{
    Q_OBJECT
public:
    explicit TradeOverAndRevocation(std::function<void()> onConfirm, QWidget *parent = nullptr);
};
