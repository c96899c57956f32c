/*
 * Sends the account-settings changes and the logout, all through post(), which fixes the method
 * and the host. Each method adds its body, if it has one, and ends the chain with outcome(),
 * except logoutAccount, which hands over the envelope.
 */
#include "services/api/setting_api.h"

#include "services/api/api_call.h"

namespace {

// The path is read as Latin-1, so keep it plain ASCII. The callers here all leave showLoading at
// true.
ApiCall post(const char *path, bool showLoading = true)
{
    return ApiCall(ApiCall::Post, ApiCall::Trading, QString::fromLatin1(path), showLoading);
}

// Shared by the login and trade password changes, so renaming a key alters both requests. The
// values go in as given.
kit::OrderedJson passwords(const QString &oldPwd, const QString &newPwd,
                           const QString &repeatNewPwd)
{
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert(QStringLiteral("oldPwd"), oldPwd);
    body.insert(QStringLiteral("newPwd"), newPwd);
    body.insert(QStringLiteral("repeatNewPwd"), repeatNewPwd);
    return body;
}

} // namespace

void SettingApi::modifyEmail(const ReqModifyEmail &request, Outcome onOutcome)
{
    post("FinanceAppAPI/users/modifyMail").body(request.toJson()).outcome(std::move(onOutcome));
}

void SettingApi::modifyMobile(const ReqModifyMobile &request, Outcome onOutcome)
{
    post("FinanceAppAPI/users/modifyMobile").body(request.toJson()).outcome(std::move(onOutcome));
}

void SettingApi::loginAuthorization(const ReqLoginAuthorization &request, Outcome onOutcome)
{
    post("FinanceAppAPI/user/setGrantLogin").body(request.toJson()).outcome(std::move(onOutcome));
}

// Takes the same request type as loginAuthorization; only the path tells granting from revoking.
void SettingApi::revokeLoginAuthorization(const ReqLoginAuthorization &request, Outcome onOutcome)
{
    post("FinanceAppAPI/user/cancelGrantLogin")
        .body(request.toJson())
        .outcome(std::move(onOutcome));
}

void SettingApi::algoSwitchPerm(const ReqAlgoSwitch &request, Outcome onOutcome)
{
    post("FinanceAppAPI/user/openAlgorithmState")
        .body(request.toJson())
        .printReply(QStringLiteral("改变算法单权限的结果："))
        .outcome(std::move(onOutcome));
}

// Despite the "get" in its name this is no query: it posts to user/closeUser, without a body.
void SettingApi::getCancelAccount(Outcome onOutcome)
{
    post("FinanceAppAPI/user/closeUser").outcome(std::move(onOutcome));
}

void SettingApi::modifyLoginPwd(const QString &oldPwd, const QString &newPwd,
                                const QString &repeatNewPwd, Outcome onOutcome)
{
    post("FinanceAppAPI/users/modifyPwd")
        .body(passwords(oldPwd, newPwd, repeatNewPwd))
        .outcome(std::move(onOutcome));
}

void SettingApi::modifyTradePwd(const QString &oldPwd, const QString &newPwd,
                                const QString &repeatNewPwd, const QString &accountNo,
                                Outcome onOutcome)
{
    kit::OrderedJson body = passwords(oldPwd, newPwd, repeatNewPwd);
    // The account number is what sets this body apart from the one modifyLoginPwd sends.
    body.insert(QStringLiteral("accountNo"), accountNo);
    post("FinanceAppAPI/users/modifyPwdByAccount").body(body).outcome(std::move(onOutcome));
}

// Registers no failure callback, so the caller hears only of a successful logout.
void SettingApi::logoutAccount(EnvelopeCallback onSuccess)
{
    post("FinanceAppAPI/user/loginOut").printReply(QString()).envelope(std::move(onSuccess));
}
