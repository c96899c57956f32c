#pragma once
// Controller of the deposit-entries dialog: loads the entries once when it opens and asks the
// view to close, or to make way for the deposit notice form.

#include "dialog/trade/qx_trade_golden_state.h"
#include "kit/logic.h"

class QxTradeGoldenLogic : public kit::Logic
{
    Q_OBJECT
public:
    QxTradeGoldenState &state() { return m_state; }

    void onInit() override;
    void getTradeGoldenList();
    // The banner: this dialog closes and the notice form opens in its place.
    void showStartGolden();
    void getGoldenCancel();

    // An entry's amount: the shortest decimal text with at least one decimal (1500 → "1500.0").
    static QString priceText(double price);

signals:
    void closeRequested();
    void startGoldenRequested();

private:
    QxTradeGoldenState m_state;
};
