#include "pages/login/forget_trade_pwd_logic.h"

#include <QPointer>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/login/login_logic.h"
#include "services/api/login_api.h"
#include "utils/database/db_manager.h"
#include "utils/translation/translate.h"

namespace {
void toast(const QString &text)
{
    if (kit::Overlay *overlay = kit::Overlay::instance())
        overlay->toast(text);
}
} // namespace

ForgetTradePwdLogic::ForgetTradePwdLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void ForgetTradePwdLogic::onInit() { initValue(); }

void ForgetTradePwdLogic::initValue()
{
    DBManager *db = DBManager::getInstance();
    db->getUser().then(this, [this](const DBUser &user) {
        mail = user.mail.value_or(QString());
        mailNo = user.mailNo.value_or(QString());
        update({ QStringLiteral("mail"), QStringLiteral("mailNo") });
    });
    db->getTradeAccount(DBManager::kSecuritiesAccount)
        .then(this, [this](const DBUserTradeAccount &tradeAccount) {
            account = tradeAccount.accountNo.value_or(QString());
            update({ QStringLiteral("account") });
        });
}

void ForgetTradePwdLogic::sendEmailCaptcha()
{
    if (LoginLogic *login = kit::Registry::instance().find<LoginLogic>())
        login->getEmailCaptcha(mail);
    else
        qWarning() << "ForgetTradePwdLogic: no login controller to request the code";
}

QString ForgetTradePwdLogic::checkForm() const
{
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

void ForgetTradePwdLogic::forgetAccountPassword()
{
    if (const QString problem = checkForm(); !problem.isEmpty()) {
        toast(problem);
        return;
    }
    QPointer<ForgetTradePwdLogic> self(this);
    LoginApi::resetTradePwd(
        mail, codeController, account, passwordController, rePasswordController,
        [self](const BaseResponse &) {
            toast(tr_("密码设置成功"));
            if (!self)
                return;
            emit self->finished();
            if (kit::Registry::instance().find<ForgetTradePwdLogic>() == self)
                kit::Registry::instance().remove<ForgetTradePwdLogic>();
        },
        [](const BaseResponse &reply) { toast(reply.msg); });
}
