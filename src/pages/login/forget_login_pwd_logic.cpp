#include "pages/login/forget_login_pwd_logic.h"

#include <QPointer>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/login/login_logic.h"
#include "services/api/login_api.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translate.h"

namespace {
void toast(const QString &text)
{
    if (kit::Overlay *overlay = kit::Overlay::instance())
        overlay->toast(text);
}
} // namespace

ForgetLoginPwdLogic::ForgetLoginPwdLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void ForgetLoginPwdLogic::onInit() { emailController = Prefs::loginEmail(); }

void ForgetLoginPwdLogic::sendEmailCaptcha()
{
    if (LoginLogic *login = kit::Registry::instance().find<LoginLogic>())
        login->getEmailCaptcha(emailController);
    else
        qWarning() << "ForgetLoginPwdLogic: no login controller to request the code";
}

QString ForgetLoginPwdLogic::checkForm() const
{
    if (emailController.isEmpty())
        return tr_("请输入电子邮箱");
    if (codeController.isEmpty())
        return tr_("请输入验证码");
    if (passwordController.isEmpty())
        return tr_("请输入新密码");
    if (rePasswordController.isEmpty())
        return tr_("请再次输入新密码");
    if (passwordController != rePasswordController)
        return tr_("两次输入的密码不一致");
    return QString();
}

void ForgetLoginPwdLogic::forgetPassword()
{
    if (const QString problem = checkForm(); !problem.isEmpty()) {
        toast(problem);
        return;
    }
    QPointer<ForgetLoginPwdLogic> self(this);
    LoginApi::resetLoginPwd(
        emailController, codeController, passwordController, rePasswordController,
        [self](const BaseResponse &) {
            toast(tr_("密码设置成功"));
            if (!self)
                return;
            emit self->finished();
            if (kit::Registry::instance().find<ForgetLoginPwdLogic>() == self)
                kit::Registry::instance().remove<ForgetLoginPwdLogic>();
        },
        [](const BaseResponse &reply) { toast(reply.msg); });
}
