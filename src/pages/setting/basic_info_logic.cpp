/*
 * Carries out the actions of the basic information tab. Both change buttons pass one freeze check
 * before their dialog opens, and logging out waits for the server's consent. From onInit until
 * onClose, a RefreshBasicInfo event redraws the contact rows.
 */
#include "pages/setting/basic_info_logic.h"

#include <QPointer>

#include "pages/setting/modify_email.h"
#include "pages/setting/modify_phone.h"
#include "pages/setting/setting_headline_logic.h"
#include "services/api/setting_api.h"
#include "utils/common/app_tool.h"
#include "utils/eventbus/setting_eventbus.h"

BasicInfoLogic::BasicInfoLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void BasicInfoLogic::onInit()
{
    listen<RefreshBasicInfo>(settingEventBus(), [this](const RefreshBasicInfo &) {
        update({ QStringLiteral("basic_contact") });
    });
}

void BasicInfoLogic::onClose() { cancelSubscriptions(); }

void BasicInfoLogic::modifyPhone() { afterFreezeCheck(true); }

void BasicInfoLogic::modifyEmail() { afterFreezeCheck(false); }

void BasicInfoLogic::afterFreezeCheck(bool phone)
{
    AppTool tool;
    // The callback holds its own copy of the tool, as the answer may come after this method has
    // returned.
    tool.isAccountFreeze([tool, phone](bool frozen) {
        if (frozen) {
            tool.showFreezeTips();
            return;
        }
        if (phone)
            ModifyPhone::modifyPhoneDialog();
        else
            ModifyEmail::modifyEmailDialog();
    });
}

void BasicInfoLogic::loginOut()
{
    // A refused or failed request calls nothing: the session stays as it is.
    SettingApi::logoutAccount([](const BaseResponse &) { SettingHeadlineLogic::endSession(true); });
}
