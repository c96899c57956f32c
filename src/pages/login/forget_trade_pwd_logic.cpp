/*
 * Loads the stored user's addresses and securities account number and sends the trade-password
 * reset with them. Each of the two reads calls update() with the ids it has filled, and the page's
 * bindings on those ids refresh the widgets. Address and account are not typed in, so checkForm()
 * covers only the code and the passwords.
 */
#include "pages/login/forget_trade_pwd_logic.h"

#include "kit/registry.h"
#include "pages/login/forget_pwd_form.h"
#include "pages/login/login_logic.h"
#include "services/api/login_api.h"
#include "utils/database/db_manager.h"

using kit::toast;

ForgetTradePwdLogic::ForgetTradePwdLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void ForgetTradePwdLogic::onInit() { initValue(); }

void ForgetTradePwdLogic::initValue()
{
    DBManager *db = DBManager::getInstance();
    DBManager::onGui(db->getUser(), this, [this](const DBUser &user) {
        // A missing value becomes an empty string, which also clears an older value when
        // initValue() runs again.
        mail = user.mail.value_or(QString());
        mailNo = user.mailNo.value_or(QString());
        update({ QStringLiteral("mail"), QStringLiteral("mailNo") });
    });
    // A separate read with its own callback; neither callback may count on the other having run.
    DBManager::onGui(db->getTradeAccount(DBManager::kSecuritiesAccount), this,
                     [this](const DBUserTradeAccount &tradeAccount) {
                         account = tradeAccount.accountNo.value_or(QString());
                         update({ QStringLiteral("account") });
                     });
}

void ForgetTradePwdLogic::sendEmailCaptcha()
{
    // The code request uses mail; mailNo only feeds the label on the page.
    if (LoginLogic *login = kit::Registry::instance().find<LoginLogic>())
        login->getEmailCaptcha(mail);
    else
        qWarning() << "ForgetTradePwdLogic: no login controller to request the code";
}

QString ForgetTradePwdLogic::checkForm() const
{
    return ForgetPwdForm::checkCodeAndPasswords(codeController, passwordController,
                                                rePasswordController);
}

void ForgetTradePwdLogic::forgetAccountPassword()
{
    // One reset at a time: the e-mailed code is spent by the first request that arrives.
    if (m_sending)
        return;
    if (const QString problem = checkForm(); !problem.isEmpty()) {
        toast(problem);
        return;
    }
    m_sending = true;
    LoginApi::resetTradePwd(mail, codeController, account, passwordController, rePasswordController,
                            ForgetPwdForm::resetEnded(this, [this] { m_sending = false; }));
}
