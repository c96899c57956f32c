#pragma once
// Controller of the docked sell form: the shared form road plus the sellable quantity (the
// position and the lendable quantity) and the estimated amount.

#include "pages/trade/trade_new/logic/trade_new_form_logic.h"
#include "pages/trade/trade_new/logic/trade_new_sell_state.h"

class TradeNewSellLogic : public TradeNewFormLogic
{
    Q_OBJECT
public:
    explicit TradeNewSellLogic(QObject *parent = nullptr);

    TradeNewSellState &state() { return m_state; }
    TradeNewFormState &form() override { return m_state; }

    void sellOrder() { placeOrder(); }
    void cleanSellData() { cleanData(); }
    void getEstimateFounds();
    void updateAvailableCount();
    void switchPartIndex(int index) override;
    void recomputeSizing() override { getEstimateFounds(); }
    void cleanData() override;
    int direction() const override { return 2; }

protected:
    void applyRules() override;
    bool orderJudge() override;
    bool algoJudge() override { return true; }
    bool stepPrice(bool up) override;
    bool stepNumber(bool up) override;
    void rivalPricesFrom(const StockInfo &stock, QList<double> &levels) const override;
    void onUserRead(const DBUser &user) override { m_state.dbUser = user; }
    void subscribeSide() override;

private:
    // availableCount from the position of the instrument plus the lendable quantity.
    void countAvailable();
    TradeNewSellState m_state;
};
