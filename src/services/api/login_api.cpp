/*
 * Sends the logins, the profile reload and the two password resets as POSTs on the trading base.
 * The login and reload methods end in record(), which hands over a typed reply, with a separate
 * callback for failures. The resets build their body field by field and end in outcome(), where
 * one callback receives the result. No session data is stored here; keeping what a login returns
 * is up to the caller.
 */
#include "services/api/login_api.h"

#include "services/api/api_call.h"

void LoginApi::userEmailLogin(const ReqEmailLogin &request,
                              std::function<void(const RespEmailLogin &)> onSuccess,
                              EnvelopeCallback onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, QStringLiteral("FinanceAppAPI/user/userLogin"), true)
        .body(request.toJson())
        .logLines(QStringLiteral("登录成功"), QStringLiteral("登录失败"))
        .onFailure(std::move(onFailure))
        .record<RespEmailLogin>(std::move(onSuccess));
}

// Yields the same RespAccountLogin as userAccountAuthLogin(), so one success handler can serve
// both.
void LoginApi::userAccountLogin(const ReqAccountLogin &request,
                                std::function<void(const RespAccountLogin &)> onSuccess,
                                EnvelopeCallback onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading,
            QStringLiteral("FinanceAppAPI/user/loginByTradeAccount"), true)
        .body(request.toJson())
        .logLines(QStringLiteral("交易账号登录成功"), QStringLiteral("交易账号登录失败"))
        .onFailure(std::move(onFailure))
        .record<RespAccountLogin>(std::move(onSuccess));
}

void LoginApi::userAccountAuthLogin(std::function<void(const RespAccountLogin &)> onSuccess,
                                    EnvelopeCallback onFailure)
{
    // No body is set, as the method has no input of its own to send.
    ApiCall(ApiCall::Post, ApiCall::Trading, QStringLiteral("FinanceAppAPI/user/grantLoginAccount"))
        .onFailure(std::move(onFailure))
        .record<RespAccountLogin>(std::move(onSuccess));
}

// The reply is read as the same record as in userEmailLogin(), so a reload can go through the code
// that handles a fresh login.
void LoginApi::getUserInfo(bool showLoading, std::function<void(const RespEmailLogin &)> onSuccess,
                           EnvelopeCallback onError)
{
    ApiCall(ApiCall::Post, ApiCall::Trading,
            QStringLiteral("FinanceAppAPI/user/queryLoginTradeAccount"), showLoading)
        .onFailure(std::move(onError))
        .record<RespEmailLogin>(std::move(onSuccess));
}

void LoginApi::resetLoginPwd(const QString &email, const QString &code, const QString &passwd,
                             const QString &retPasswd, OutcomeCallback onOutcome)
{
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert(QStringLiteral("email"), email);
    body.insert(QStringLiteral("code"), code);
    // Both entries of the password are sent as given; they are not compared here.
    body.insert(QStringLiteral("passwd"), passwd);
    body.insert(QStringLiteral("retPasswd"), retPasswd);
    // The reset paths lie under users/, the login paths under user/.
    ApiCall(ApiCall::Post, ApiCall::Trading, QStringLiteral("FinanceAppAPI/users/resetLoginPasswd"),
            true)
        .body(body)
        .outcome(std::move(onOutcome));
}

// All five inputs are QString, so swapped arguments still compile; keep to the order mail, code,
// account, passwd, retPasswd.
void LoginApi::resetTradePwd(const QString &mail, const QString &code, const QString &account,
                             const QString &passwd, const QString &retPasswd,
                             OutcomeCallback onOutcome)
{
    kit::OrderedJson body = kit::OrderedJson::object();
    // The key is "mail" here but "email" in resetLoginPwd(), so the two bodies cannot share one
    // builder unchanged.
    body.insert(QStringLiteral("mail"), mail);
    body.insert(QStringLiteral("code"), code);
    body.insert(QStringLiteral("account"), account);
    body.insert(QStringLiteral("passwd"), passwd);
    body.insert(QStringLiteral("retPasswd"), retPasswd);
    ApiCall(ApiCall::Post, ApiCall::Trading, QStringLiteral("FinanceAppAPI/users/resetTradePasswd"),
            true)
        .body(body)
        .outcome(std::move(onOutcome));
}
