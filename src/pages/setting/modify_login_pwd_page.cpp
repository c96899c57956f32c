/*
 * Fills in the shared password dialog for the login password: it supplies the two texts and, in
 * send, the endpoint that confirmModify reaches once the typed passwords pass their checks.
 */
#include "pages/setting/modify_login_pwd_page.h"

ModifyLoginPwdPage::ModifyLoginPwdPage(std::function<void()> onSuccess, QWidget *parent)
    : ModifyPwdDialog("修改登录密码", "登录密码修改成功", std::move(onSuccess), parent)
{
    setObjectName(QStringLiteral("modifyLoginPwdPage"));
}

ModifyLoginPwdPage *ModifyLoginPwdPage::open(std::function<void()> onSuccess)
{
    auto *page = new ModifyLoginPwdPage(std::move(onSuccess));
    present(page);
    return page;
}

void ModifyLoginPwdPage::send(const QString &oldPwd, const QString &newPwd,
                              const QString &affirmPwd, SettingApi::Outcome onOutcome)
{
    SettingApi::modifyLoginPwd(oldPwd, newPwd, affirmPwd, std::move(onOutcome));
}
