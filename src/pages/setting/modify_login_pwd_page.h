#pragma once
// The "修改登录密码" dialog: changes the login password of the e-mail login.

#include "pages/setting/modify_pwd_dialog.h"

class ModifyLoginPwdPage : public ModifyPwdDialog
{
    Q_OBJECT
public:
    explicit ModifyLoginPwdPage(std::function<void()> onSuccess, QWidget *parent = nullptr);

    // Opens a new dialog over the window, modal; a tap outside does not close it.
    static ModifyLoginPwdPage *open(std::function<void()> onSuccess);

protected:
    void send(const QString &oldPwd, const QString &newPwd, const QString &affirmPwd,
              SettingApi::Outcome onOutcome) override;
};
