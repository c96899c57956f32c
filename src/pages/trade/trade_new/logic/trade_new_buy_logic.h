/*
 * Fills the shared form's hooks for the buying side and owns the state they work on. The base
 * decides when each hook runs and reaches the values through form().
 */
#pragma once
// Controller of the docked buy form: the shared form road plus the can-buy count and margin.

#include "pages/trade/trade_new/logic/trade_new_buy_state.h"
#include "pages/trade/trade_new/logic/trade_new_form_logic.h"

class TradeNewBuyLogic : public TradeNewFormLogic
{
    Q_OBJECT
public:
    explicit TradeNewBuyLogic(QObject *parent = nullptr);

    void onInit() override;

    TradeNewBuyState &state() { return m_state; }
    TradeNewFormState &form() override { return m_state; }

    void buyOrder() { placeOrder(); }
    void cleanBuyData() { cleanData(); }
    void calculateCanBuyCount();
    void switchPartIndex(int index) override;
    // The base calls this after a change of price or quantity, without knowing what the side
    // computes.
    void recomputeSizing() override { calculateCanBuyCount(); }
    void cleanData() override;
    // The base compares this with 1 to pick the side's text and colour, and sends it with the
    // order.
    int direction() const override { return 1; }

protected:
    void applyRules() override;
    bool orderJudge() override;
    bool algoJudge() override;
    bool stepPrice(bool up) override;
    bool stepNumber(bool up) override;
    void resetBeforeRules() override;
    void rulesKept() override;
    void rivalPricesFrom(const StockInfo &stock, QList<double> &levels) const override;

private:
    TradeNewBuyState m_state;
};
