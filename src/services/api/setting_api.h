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

class SettingApi
{
public:
    using RawCallback = std::function<void(const QJsonObject &)>;
    using EnvelopeCallback = std::function<void(const BaseResponse &)>;

    static void modifyEmail(const ReqModifyEmail &request, RawCallback onSuccess,
                            EnvelopeCallback onFailure);
    static void modifyMobile(const ReqModifyMobile &request, RawCallback onSuccess,
                             EnvelopeCallback onFailure);
    static void loginAuthorization(const ReqLoginAuthorization &request, RawCallback onSuccess,
                                   EnvelopeCallback onFailure);
    static void revokeLoginAuthorization(const ReqLoginAuthorization &request,
                                         RawCallback onSuccess, EnvelopeCallback onFailure);
    // Success: the envelope's data; failure: the server's message.
    static void algoSwitchPerm(const ReqAlgoSwitch &request,
                               std::function<void(const QJsonValue &)> onSuccess,
                               std::function<void(const QString &)> onFailure);
    static void getCancelAccount(RawCallback onSuccess, EnvelopeCallback onFailure);
    // Passwords as typed.
    static void modifyLoginPwd(const QString &oldPwd, const QString &newPwd,
                               const QString &repeatNewPwd, RawCallback onSuccess,
                               EnvelopeCallback onFailure);
    static void modifyTradePwd(const QString &oldPwd, const QString &newPwd,
                               const QString &repeatNewPwd, const QString &accountNo,
                               RawCallback onSuccess, EnvelopeCallback onFailure);
    // Called back on success only; a failed logout leaves the user logged in.
    static void logoutAccount(EnvelopeCallback onSuccess);
};
