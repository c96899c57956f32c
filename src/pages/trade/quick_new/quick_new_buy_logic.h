#pragma once
// Controller of the quick buy form: the shared form road plus the can-buy count, recomputed when
// the rules arrive, on every price edit and whenever the account figures reload, and the margin
// the order would use.

#include "pages/trade/quick_new/quick_new_buy_state.h"
#include "pages/trade/quick_new/quick_new_form_logic.h"

class QuickNewBuyLogic : public QuickNewFormLogic
{
    Q_OBJECT
public:
    explicit QuickNewBuyLogic(QObject *parent = nullptr);

    void onInit() override;

    QuickNewBuyState &state() { return m_state; }
    QuickNewFormState &form() override { return m_state; }

    void buyOrder() { placeOrder(); }
    void cleanBuyData() { cleanData(); }
    void calculateCanBuyCount();
    void getDepositResult();
    void switchPartIndex(int index) override;
    void recomputeAmount() override { calculateCanBuyCount(); }
    void cleanData() override;
    int direction() const override { return 1; }

protected:
    void resetBeforeRules() override;
    void rulesKept() override;
    void applyRules() override;
    bool orderJudge() override;
    bool stepPrice(bool up) override;
    bool stepNumber(bool up) override;
    QString confirmQuantity(const QString &digits) const override { return digits; }

private:
    QuickNewBuyState m_state;
};
