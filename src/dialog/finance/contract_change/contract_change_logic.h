#pragma once
// Controller of the ratio-change dialog: loads the configured ratios, takes the new ratio
// with its lines, and sends the change once the client confirms it.

#include "dialog/finance/contract_change/contract_change_state.h"
#include "kit/logic.h"

class ContractChangeLogic : public kit::Logic
{
    Q_OBJECT
public:
    ContractChangeLogic();

    ContractChangeState &state() { return m_state; }

    void onInit() override;
    void onClose() override;

    // Asks the view to open the ratio list.
    void showPortChange();
    void chooseRatio(const QString &ratio);
    // The "提交" action: asks for the confirmation once a ratio is chosen.
    void getPortConfirm();
    // The confirmation's action: sends the change (once; the confirmation closes at once).
    void sendChange();
    // Closes the dialog; its controller ends with it.
    void financeChangeCancel();

signals:
    void portListRequested();
    void listDismissRequested();
    void confirmRequested();
    void closeRequested();

private:
    void queryConfigure();

    ContractChangeState m_state;
};
