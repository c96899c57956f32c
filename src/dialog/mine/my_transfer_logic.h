#pragma once
// Controller of the institution transfer dialog: the institution's accounts, the reference
// amount of the out account in the chosen currency (a reply for another pair is dropped), and
// the submit with its checks, sent at once or, when a penalty rate applies, through the
// transfer penalty confirmation.

#include "dialog/mine/my_transfer_state.h"
#include "kit/logic.h"
#include "services/bean/req_account_transfer.h"

class MyTransferLogic : public kit::Logic
{
    Q_OBJECT
public:
    MyTransferLogic();

    MyTransferState &state() { return m_state; }

    void onInit() override;
    void getListData();
    // Remembers which account the picker is for; the view opens it.
    void transferClick(bool isOut);
    // An account chosen in the picker opened last.
    void chooseAccount(const MyTransferListModel &account);
    void getTransferIndex(int value);
    void getWithDropMoney(const QString &id);
    void changeMoneyValue(const QString &text);
    void changeRemarkValue(const QString &text);
    void subMit();
    void transfer(const ReqAccountTransfer &request);
    void closeTransferDialog();

    static QString accountText(const MyTransferListModel &account);

signals:
    void closeRequested();
    void confirmRequested(const ReqAccountTransfer &request, const FxCashModel &fxCash);
    void pickerRequested(bool isOut);

private:
    MyTransferState m_state;
};
