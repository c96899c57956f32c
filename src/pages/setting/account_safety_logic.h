#pragma once
// Controller of the account safety tab: reads the stored user once, switches algorithmic
// trading at the server, applies for closing the account and ends the session locally.

#include "kit/logic.h"
#include "pages/setting/account_safety_state.h"

struct DBUser;

class AccountSafetyLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit AccountSafetyLogic(QObject *parent = nullptr);

    AccountSafetyState &state() { return m_state; }

    // Reads the stored user and sets the switches and the closing section from it.
    void onInit() override;

    // Sets the state from a stored user row (an empty row counts as no permission data).
    void applyUser(const DBUser &user);

    // The tap on the algorithmic-trading switch.
    void algoSwitch();
    // Asks the server to switch algorithmic trading on or off.
    void changeSwitch(bool on);
    // The automatic-login switch and the two "修改" buttons: the freeze check; their dialogs
    // open from here once they exist.
    void authorizedAction(bool authorized);
    void modifyLoginPwd();
    void modifyTradePwd();
    // The account-closing confirmation and request.
    void offAccount();
    // Ends the session here, without asking the server.
    void loginOut();

    // True while a switch request is on its way (a second tap starts nothing).
    bool switchPending() const { return m_switchPending; }

private:
    void afterFreezeCheck(std::function<void()> action);

    AccountSafetyState m_state;
    bool m_switchPending = false;
    bool m_closePending = false;
};
