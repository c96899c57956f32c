#pragma once
// The e-mail login, the trade-account login (typed and automatic), the profile reload and the
// recovery of forgotten passwords.

#include <QJsonObject>
#include <QString>
#include <functional>

#include "services/bean/req_account_login.h"
#include "services/bean/req_email_login.h"
#include "services/bean/resp_account_login.h"
#include "services/bean/resp_email_login.h"
#include "utils/http/base_response.h"
#include "utils/http/change_outcome.h"

class LoginApi
{
public:
    using EnvelopeCallback = std::function<void(const BaseResponse &)>;
    using OutcomeCallback = std::function<void(const ChangeOutcome &)>;

    static void userEmailLogin(const ReqEmailLogin &request,
                               std::function<void(const RespEmailLogin &)> onSuccess,
                               EnvelopeCallback onFailure);
    static void userAccountLogin(const ReqAccountLogin &request,
                                 std::function<void(const RespAccountLogin &)> onSuccess,
                                 EnvelopeCallback onFailure);
    static void userAccountAuthLogin(std::function<void(const RespAccountLogin &)> onSuccess,
                                     EnvelopeCallback onFailure);
    // Without `onError` a failure does nothing.
    static void getUserInfo(bool showLoading, std::function<void(const RespEmailLogin &)> onSuccess,
                            EnvelopeCallback onError = nullptr);
    // Passwords as typed; `code` is the e-mailed code.
    // Sent at most once (the e-mailed code is spent by the first request that arrives); hands
    // over the one outcome.
    static void resetLoginPwd(const QString &email, const QString &code, const QString &passwd,
                              const QString &retPasswd, OutcomeCallback onOutcome);
    static void resetTradePwd(const QString &mail, const QString &code, const QString &account,
                              const QString &passwd, const QString &retPasswd,
                              OutcomeCallback onOutcome);
};
