#pragma once
// Controller of the quick sell form: the shared form road plus the sellable quantity (the
// position and the lendable quantity), its default order size and the estimated amount.

#include "pages/trade/quick_new/quick_new_form_logic.h"
#include "pages/trade/quick_new/quick_new_sell_state.h"

class QuickNewSellLogic : public QuickNewFormLogic
{
    Q_OBJECT
public:
    explicit QuickNewSellLogic(QObject *parent = nullptr);

    QuickNewSellState &state() { return m_state; }
    QuickNewFormState &form() override { return m_state; }

    void sellOrder() { placeOrder(); }
    void cleanSellData() { cleanData(); }
    void getEstimateFounds();
    void switchPartIndex(int index) override;
    void recomputeAmount() override { getEstimateFounds(); }
    void cleanData() override;
    int direction() const override { return 2; }

protected:
    void applyRules() override;
    bool orderJudge() override;
    bool stepPrice(bool up) override;
    bool stepNumber(bool up) override;
    bool readsUser() const override { return true; }
    void onUserRead(const DBUser &user) override { m_state.dbUser = user; }
    QString confirmQuantity(const QString &digits) const override;

private:
    QuickNewSellState m_state;
};
