/*
 * Keeps the typed address, code and passwords of a login-password reset and feeds two requests
 * from them. The code request goes to the registered LoginLogic; the reset goes to LoginApi, and
 * only once checkForm() returns an empty string. m_sending then holds off a second reset until the
 * callback given to resetEnded clears it.
 */
#include "pages/login/forget_login_pwd_logic.h"

#include "kit/registry.h"
#include "pages/login/forget_pwd_form.h"
#include "pages/login/login_logic.h"
#include "services/api/login_api.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translate.h"

using kit::toast;

ForgetLoginPwdLogic::ForgetLoginPwdLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void ForgetLoginPwdLogic::onInit() { emailController = Prefs::loginEmail(); }

void ForgetLoginPwdLogic::sendEmailCaptcha()
{
    // Looked up at each request, so no pointer is kept to a controller that may leave the
    // registry.
    if (LoginLogic *login = kit::Registry::instance().find<LoginLogic>())
        login->getEmailCaptcha(emailController);
    else
        qWarning() << "ForgetLoginPwdLogic: no login controller to request the code";
}

QString ForgetLoginPwdLogic::checkForm() const
{
    if (emailController.isEmpty())
        return tr_("请输入电子邮箱");
    return ForgetPwdForm::checkCodeAndPasswords(codeController, passwordController,
                                                rePasswordController);
}

void ForgetLoginPwdLogic::forgetPassword()
{
    // One reset at a time: the e-mailed code is spent by the first request that arrives.
    if (m_sending)
        return;
    if (const QString problem = checkForm(); !problem.isEmpty()) {
        toast(problem);
        return;
    }
    // Set only after the form passes, so a failed check leaves the next click free to try again.
    m_sending = true;
    LoginApi::resetLoginPwd(emailController, codeController, passwordController,
                            rePasswordController,
                            ForgetPwdForm::resetEnded(this, [this] { m_sending = false; }));
}
