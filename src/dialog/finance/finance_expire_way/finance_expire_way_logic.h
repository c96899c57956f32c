#pragma once
// Controller of the expiry-way dialog: the chosen handling at expiry (the tapped option, else
// the contract's own) and its save.

#include <functional>

#include "dialog/finance/finance_expire_way/finance_expire_way_state.h"
#include "kit/logic.h"
#include "pages/mine/mine_finance_record/resp_finance_record.h"

class FinanceExpireWayLogic : public kit::Logic
{
    Q_OBJECT
public:
    FinanceExpireWayLogic();

    FinanceExpireWayState &state() { return m_state; }

    // The dialog's selection for `record`: the tapped option, else the contract's way.
    int selection(const RespFinanceRecord &record) const;
    // An option was tapped.
    void getChange(int value);
    // Saves the selection for `record`; `onDone` gets the saved way.
    void renewalLevelRecord(const RespFinanceRecord &record, std::function<void(int)> onDone);
    // Closes the dialog; its controller ends with it.
    void getExpireCanCel();

    // A saved way written into the contract's record: the code and its text ("自动续期" for 1,
    // "到期终止" otherwise), so the row reads it and the next opening marks it.
    static void applySavedWay(RespFinanceRecord &record, int way);

signals:
    void closeRequested();

private:
    FinanceExpireWayState m_state;
};
