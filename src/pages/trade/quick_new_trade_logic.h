#pragma once
// Controller of the quick-order dialog: the side shown, the instrument the opener passed and
// the closing of the dialog with its forms' controllers.

#include <memory>

#include "kit/logic.h"
#include "pages/trade/quick_new_trade_state.h"

class QuickNewTradeLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit QuickNewTradeLogic(QObject *parent = nullptr);

    QuickNewTradeState &state() { return m_state; }

    // The opener's instrument (the navigation argument), taken into the state when ready.
    void setArgument(std::shared_ptr<StockInfo> stock) { m_argument = std::move(stock); }
    const std::shared_ptr<StockInfo> &argument() const { return m_argument; }
    // Takes the argument into the state once; the forms call it before loading it, whichever
    // of the dialog and its forms is ready first.
    void takeArgument();

    void onReady() override { takeArgument(); }

    void switchSeg(int index);
    // Closes the dialog, then removes the dialog's and both forms' controllers.
    void closePop();

signals:
    void closeRequested();

private:
    QuickNewTradeState m_state;
    std::shared_ptr<StockInfo> m_argument;
    bool m_taken = false;
};
