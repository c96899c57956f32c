/*
 * Fills in the shared password dialog for the trade password. Unlike the login variant, its send
 * adds an account number, read from the main logic when the request leaves rather than when the
 * dialog opens.
 */
#include "pages/setting/modify_trade_pwd_page.h"

#include "kit/registry.h"
#include "pages/main/main_logic.h"

ModifyTradePwdPage::ModifyTradePwdPage(std::function<void()> onSuccess, QWidget *parent)
    : ModifyPwdDialog("修改交易密码", "交易密码修改成功", std::move(onSuccess), parent)
{
    setObjectName(QStringLiteral("modifyTradePwdPage"));
}

ModifyTradePwdPage *ModifyTradePwdPage::open(std::function<void()> onSuccess)
{
    auto *page = new ModifyTradePwdPage(std::move(onSuccess));
    present(page);
    return page;
}

void ModifyTradePwdPage::send(const QString &oldPwd, const QString &newPwd,
                              const QString &affirmPwd, SettingApi::Outcome onOutcome)
{
    // The session's securities trade account, as it is when the change is sent.
    QString accountNo;
    // Without main logic, a trade account or a number in it, the account goes out as an empty
    // string.
    if (auto *main = kit::Registry::instance().find<MainLogic>();
        main && main->state().tradeAccount)
        accountNo = main->state().tradeAccount->accountNo.value_or(QString());
    SettingApi::modifyTradePwd(oldPwd, newPwd, affirmPwd, accountNo, std::move(onOutcome));
}
