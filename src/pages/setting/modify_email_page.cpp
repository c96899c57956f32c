/*
 * Builds the form that replaces the session user's e-mail address. The code is requested for the
 * typed new address, then the change is sent together with that code. On success the session user
 * is rewritten first and RefreshBasicInfo is fired after it, so that listeners read the new
 * address. A RefreshModifyEmail event empties the fields.
 */
#include "pages/setting/modify_email_page.h"

#include <QLineEdit>
#include <QPointer>

#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "services/api/setting_api.h"
#include "utils/common/qx_utils.h"
#include "utils/eventbus/setting_eventbus.h"
#include "utils/translation/translate.h"

ModifyEmailPage::ModifyEmailPage(QWidget *parent)
    : ModifyContactPage("修改邮箱", 50, 70, parent)
{
    setObjectName(QStringLiteral("modifyEmailPage"));
    QString current;
    // The old address stays empty when there is no main logic, no user or no masked address.
    if (auto *main = kit::Registry::instance().find<MainLogic>(); main && main->state().user)
        current = main->state().user->mailNo.value_or(QString());
    addReadOnly("旧邮箱", current, QStringLiteral("oldEmailBox"));
    m_newEmail = addField("新邮箱", "请输入新邮箱", QStringLiteral("newEmailField"));
    m_code = addCodeRow();
    finishLayout();
    // clearData dereferences both fields, so the subscription is made after they exist. The
    // handler uses the bare page pointer and must not outlive the page.
    m_clearSubscription = settingEventBus().on<RefreshModifyEmail>(
        [this](const RefreshModifyEmail &) { clearData(); });
}

// The last at sign splits the address: "abc@d" gives at = 3 and "a****c@d". A single character
// before the sign appears twice, "a@d" giving "a****a@d". Text without a sign, or with its last
// one at the start, comes back unchanged.
QString ModifyEmailPage::maskEmail(const QString &email)
{
    const qsizetype at = email.lastIndexOf(QLatin1Char('@'));
    if (email.isEmpty() || at < 1)
        return email;
    return email.left(1) + QStringLiteral("****") + email.mid(at - 1);
}

void ModifyEmailPage::getCaptcha()
{
    const QString address = m_newEmail->text();
    if (!QxUtils::isEmail(address)) {
        toast(tr_("请输入正确的邮箱格式"));
        return;
    }
    requestCode(address);
}

void ModifyEmailPage::modifyMobile()
{
    const QString mail = m_newEmail->text();
    const QString code = m_code->text();
    if (!QxUtils::isEmail(mail)) {
        toast(tr_("请输入正确的邮箱格式"));
        return;
    }
    if (code.isEmpty()) {
        toast(tr_("请输入验证码"));
        return;
    }
    // The reply may come after the page is gone: the guarded pointer gates only finish(), while
    // the session update, the event and done() still run.
    QPointer<ModifyEmailPage> self(this);
    submit([self, mail, code](std::function<void()> done) {
        SettingApi::modifyEmail(ReqModifyEmail { mail, code },
                                [self, mail, done](const ChangeOutcome &outcome) {
                                    if (endUnsettled(outcome, self, done))
                                        return;
                                    // The session user only: the stored record keeps the old
                                    // address until the next login stores the server's data.
                                    if (auto *main = kit::Registry::instance().find<MainLogic>();
                                        main && main->state().user) {
                                        main->state().user->mail = mail;
                                        main->state().user->mailNo = maskEmail(mail);
                                    }
                                    settingEventBus().fire(RefreshBasicInfo {});
                                    toast(tr_("邮箱修改成功"));
                                    done();
                                    if (self)
                                        self->finish();
                                });
    });
}

void ModifyEmailPage::clearData()
{
    m_newEmail->clear();
    m_code->clear();
}

void ModifyEmailPage::fireClearEvent() { settingEventBus().fire(RefreshModifyEmail {}); }
