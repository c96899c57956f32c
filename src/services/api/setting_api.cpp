#include "services/api/setting_api.h"

#include "services/api/api_call.h"

namespace {

ApiCall post(const char *path, bool showLoading = true)
{
    return ApiCall(ApiCall::Post, ApiCall::Trading, QString::fromLatin1(path), showLoading);
}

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

void SettingApi::modifyEmail(const ReqModifyEmail &request, RawCallback onSuccess,
                             EnvelopeCallback onFailure)
{
    post("FinanceAppAPI/users/modifyMail")
        .body(request.toJson())
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void SettingApi::modifyMobile(const ReqModifyMobile &request, RawCallback onSuccess,
                              EnvelopeCallback onFailure)
{
    post("FinanceAppAPI/users/modifyMobile")
        .body(request.toJson())
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void SettingApi::loginAuthorization(const ReqLoginAuthorization &request, RawCallback onSuccess,
                                    EnvelopeCallback onFailure)
{
    post("FinanceAppAPI/user/setGrantLogin")
        .body(request.toJson())
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void SettingApi::revokeLoginAuthorization(const ReqLoginAuthorization &request,
                                          RawCallback onSuccess, EnvelopeCallback onFailure)
{
    post("FinanceAppAPI/user/cancelGrantLogin")
        .body(request.toJson())
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void SettingApi::algoSwitchPerm(const ReqAlgoSwitch &request,
                                std::function<void(const QJsonValue &)> onSuccess,
                                std::function<void(const QString &)> onFailure)
{
    post("FinanceAppAPI/user/openAlgorithmState")
        .body(request.toJson())
        .printReply(QStringLiteral("改变算法单权限的结果："))
        .onFailureMessage(std::move(onFailure))
        .data(std::move(onSuccess));
}

void SettingApi::getCancelAccount(RawCallback onSuccess, EnvelopeCallback onFailure)
{
    post("FinanceAppAPI/user/closeUser").onFailure(std::move(onFailure)).raw(std::move(onSuccess));
}

void SettingApi::modifyLoginPwd(const QString &oldPwd, const QString &newPwd,
                                const QString &repeatNewPwd, RawCallback onSuccess,
                                EnvelopeCallback onFailure)
{
    post("FinanceAppAPI/users/modifyPwd")
        .body(passwords(oldPwd, newPwd, repeatNewPwd))
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void SettingApi::modifyTradePwd(const QString &oldPwd, const QString &newPwd,
                                const QString &repeatNewPwd, const QString &accountNo,
                                RawCallback onSuccess, EnvelopeCallback onFailure)
{
    kit::OrderedJson body = passwords(oldPwd, newPwd, repeatNewPwd);
    body.insert(QStringLiteral("accountNo"), accountNo);
    post("FinanceAppAPI/users/modifyPwdByAccount")
        .body(body)
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void SettingApi::logoutAccount(EnvelopeCallback onSuccess)
{
    post("FinanceAppAPI/user/loginOut").printReply(QString()).envelope(std::move(onSuccess));
}
