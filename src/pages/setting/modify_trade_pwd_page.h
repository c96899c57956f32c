#pragma once
// The "修改交易密码" dialog: changes the trade password of the session's securities trade account.

#include "pages/setting/modify_pwd_dialog.h"

class ModifyTradePwdPage : public ModifyPwdDialog
{
    Q_OBJECT
public:
    explicit ModifyTradePwdPage(std::function<void()> onSuccess, QWidget *parent = nullptr);

    // Opens a new dialog over the window, modal; a tap outside does not close it.
    static ModifyTradePwdPage *open(std::function<void()> onSuccess);

protected:
    void send(const QString &oldPwd, const QString &newPwd, const QString &affirmPwd,
              SettingApi::Outcome onOutcome) override;
};
