#pragma once
// The settings dialog's requests: e-mail and phone change, automatic trade-account login,
// the algorithmic-order switch, account closing, password changes and logout.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>

#include "services/bean/req_algo_switch.h"
#include "services/bean/req_login_authorization.h"
#include "services/bean/req_modify_email.h"
#include "services/bean/req_modify_mobile.h"
#include "utils/http/base_response.h"
#include "utils/http/change_outcome.h"

class SettingApi
{
public:
    using RawCallback = std::function<void(const QJsonObject &)>;
    using EnvelopeCallback = std::function<void(const BaseResponse &)>;
    using Outcome = std::function<void(const ChangeOutcome &)>;

    // Every change is sent at most once and hands over its one outcome (done, refused or
    // unknown).
    static void modifyEmail(const ReqModifyEmail &request, Outcome onOutcome);
    static void modifyMobile(const ReqModifyMobile &request, Outcome onOutcome);
    static void loginAuthorization(const ReqLoginAuthorization &request, Outcome onOutcome);
    static void revokeLoginAuthorization(const ReqLoginAuthorization &request, Outcome onOutcome);
    static void algoSwitchPerm(const ReqAlgoSwitch &request, Outcome onOutcome);
    static void getCancelAccount(Outcome onOutcome);
    // Passwords as typed.
    static void modifyLoginPwd(const QString &oldPwd, const QString &newPwd,
                               const QString &repeatNewPwd, Outcome onOutcome);
    static void modifyTradePwd(const QString &oldPwd, const QString &newPwd,
                               const QString &repeatNewPwd, const QString &accountNo,
                               Outcome onOutcome);
    // Called back on success only; a failed logout leaves the user logged in.
    static void logoutAccount(EnvelopeCallback onSuccess);
};
