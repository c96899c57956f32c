#pragma once
// Controller of the account panel: the money operations of its operation bar, the refresh and
// the two web pages. The operations that move money first make sure that the account is not
// frozen; the view opens the dialog the controller asks for.

#include "kit/logic.h"
#include "pages/mine/my_account_state.h"

class MyAccountLogic : public kit::Logic
{
    Q_OBJECT
public:
    enum class Dialog {
        AssetDesc, // the asset-field explanation
        TodayRate,
        Deposit,
        Cash, // withdrawal
        Exchange,
        Transfer, // institution internal transfer
        Statement,
    };
    Q_ENUM(Dialog)

    explicit MyAccountLogic(MyAccountState state = {}, QObject *parent = nullptr);

    MyAccountState &state() { return m_state; }

    void onInit() override;

    // The operation bar's actions. deposit, cash, hh and transfer run the account-freeze check
    // first: a frozen account gets its toast and nothing opens.
    void assetDesc();
    void todayRate();
    void deposit();
    void cash();
    void hh();
    void transfer();
    void statement();

    // The header's refresh button: the main window reloads the assets and the user.
    void refresh();
    // The review notice: the information-update web page.
    void annualReview();
    // The account-opening link of a user without a trade account.
    void openAccount();

    // True while a freeze check runs (a second press then does nothing).
    bool checking() const { return m_checking; }

signals:
    void dialogRequested(MyAccountLogic::Dialog dialog);

private:
    void openUnlessFrozen(Dialog dialog);

    MyAccountState m_state;
    bool m_checking = false;
};
