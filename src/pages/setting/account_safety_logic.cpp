#include "pages/setting/account_safety_logic.h"

#include <QPointer>

#include "dialog/common/common_dialog.h"
#include "kit/overlay.h"
#include "pages/setting/authorize_trade_page.h"
#include "pages/setting/modify_login_pwd_page.h"
#include "pages/setting/modify_trade_pwd_page.h"
#include "pages/setting/session_user_reload.h"
#include "pages/setting/setting_headline_logic.h"
#include "services/api/setting_api.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/translate.h"

namespace {
using kit::toast;
} // namespace

AccountSafetyLogic::AccountSafetyLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void AccountSafetyLogic::onInit()
{
    DBManager::onGui(DBManager::getInstance()->getUser(), this,
                     [this](const DBUser &user) { applyUser(user); });
}

void AccountSafetyLogic::applyUser(const DBUser &user)
{
    m_state.grantLoginState = user.grantLoginState.value_or(0) == 1;
    // Absent counts as off; 3 means the server has disabled the switch.
    const qint64 algorithm = user.algorithmState.value_or(2);
    m_state.algorithmOn = algorithm == 1;
    m_state.algorithmEnabled = algorithm != 3;
    m_state.canCloseAccount = user.organUserType.value_or(0) != 1 && user.state.value_or(0) != 2;
    update();
}

void AccountSafetyLogic::afterFreezeCheck(std::function<void()> action)
{
    AppTool().unlessFrozen(this, std::move(action));
}

void AccountSafetyLogic::algoSwitch()
{
    if (m_switchPending)
        return;
    afterFreezeCheck([this] {
        if (m_state.algorithmEnabled)
            changeSwitch(!m_state.algorithmOn);
        else
            toast(tr_("算法交易已禁用！"));
        update();
    });
}

void AccountSafetyLogic::changeSwitch(bool on)
{
    if (m_switchPending)
        return;
    m_switchPending = true;
    ReqAlgoSwitch request;
    request.status = on ? 1 : 2;
    QPointer<AccountSafetyLogic> self(this);
    SettingApi::algoSwitchPerm(request, [self, on](const ChangeOutcome &outcome) {
        if (outcome.isRefused()) {
            toast(tr_("算法交易设置失败！"));
            if (self)
                self->m_switchPending = false;
            return;
        }
        if (outcome.isUnknown()) {
            // The switch stays untouchable until the user read back from the server shows
            // where it stands (a failed read keeps it so: the tab's next opening starts anew).
            toast(outcome.message());
            SessionUserReload::reload(nullptr, [self](const std::optional<DBUser> &user) {
                if (!user)
                    return;
                eventbus().fire(EventAlgorithmSwitch {});
                if (!self)
                    return;
                self->m_switchPending = false;
                self->applyUser(*user);
            });
            return;
        }
        // The stored user is written and the event fired even when the tab has gone: the
        // server has switched, and order entry must read the new value.
        DBManager *db = DBManager::getInstance();
        DBManager::onGui(db->getUser(), nullptr, [self, on, db](DBUser user) {
            user.algorithmState = on ? 1 : 2;
            toast(tr_(on ? "算法交易已开启！" : "算法交易已关闭！"));
            DBManager::onGui(db->saveUserByDBUser(user), nullptr, [self, on](int) {
                eventbus().fire(EventAlgorithmSwitch {});
                if (!self)
                    return;
                self->m_switchPending = false;
                self->m_state.algorithmOn = on;
                self->update();
            });
        });
    });
}

void AccountSafetyLogic::authorizedAction(bool authorized)
{
    QPointer<AccountSafetyLogic> self(this);
    afterFreezeCheck([self, authorized] {
        AuthorizeTradePage::open(authorized, [self](bool granted) {
            if (!self)
                return;
            self->m_state.grantLoginState = granted;
            self->update();
        });
    });
}

// A changed password ends the session, so the next login needs the new one. The session
// ends even when the settings dialog went away beneath the password dialog.
void AccountSafetyLogic::modifyLoginPwd()
{
    afterFreezeCheck(
        [] { ModifyLoginPwdPage::open([] { SettingHeadlineLogic::endSession(false); }); });
}

void AccountSafetyLogic::modifyTradePwd()
{
    afterFreezeCheck(
        [] { ModifyTradePwdPage::open([] { SettingHeadlineLogic::endSession(false); }); });
}

void AccountSafetyLogic::offAccount()
{
    if (m_closePending)
        return;
    QPointer<AccountSafetyLogic> self(this);
    CommonDialog::show(tr_("账户注销"), tr_("确定要销户吗?"), [self] {
        if (!self || self->m_closePending)
            return;
        self->m_closePending = true;
        SettingApi::getCancelAccount([self](const ChangeOutcome &outcome) {
            if (outcome.isRefused()) {
                toast(outcome.message());
                if (self)
                    self->m_closePending = false;
                return;
            }
            // Submitted, or perhaps submitted (the server then ends every session of the
            // user): the session ends either way, and the next login shows where the account
            // stands.
            toast(outcome.isDone() ? tr_("销户申请已提交!") : outcome.message());
            SettingHeadlineLogic::endSession(false);
        });
    });
}

void AccountSafetyLogic::loginOut() { SettingHeadlineLogic::endSession(false); }
