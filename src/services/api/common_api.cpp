/*
 * Fetches the services configuration of one environment and requests the one-time e-mail code. The
 * three public getters differ only in the environment number and in whether steps are logged;
 * fetchServicesConfig() does the work in stages: GET the text, decipher it, parse the JSON, check
 * the envelope, read the typed record. Each stage returns early when it cannot go on, so onSuccess
 * sees only a configuration that passed them all. The e-mail code needs none of this and goes
 * through ApiCall.
 */
#include "services/api/common_api.h"

#include <QDebug>
#include <QJsonDocument>

#include "common/config/aes_util.h"
#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "services/api/api_call.h"
#include "services/bean/req_send_email_captcha.h"
#include "utils/file/file_helpers.h"
#include "utils/http/http_manager.h"

void CommonApi::getOnlineServicesConfig(ConfigCallback onSuccess, ConfigFailureCallback onFailure)
{
    fetchServicesConfig(ServicesConfig::Production, true, std::move(onSuccess),
                        std::move(onFailure));
}

void CommonApi::getQAServicesConfig(ConfigCallback onSuccess, ConfigFailureCallback onFailure)
{
    fetchServicesConfig(ServicesConfig::Test, false, std::move(onSuccess), std::move(onFailure));
}

void CommonApi::getDevServicesConfig(ConfigCallback onSuccess, ConfigFailureCallback onFailure)
{
    fetchServicesConfig(ServicesConfig::Development, false, std::move(onSuccess),
                        std::move(onFailure));
}

void CommonApi::fetchServicesConfig(int environment, bool logSteps, ConfigCallback onSuccess,
                                    ConfigFailureCallback onFailure)
{
    // The address depends on the environment, so the HttpManager is obtained for this base instead
    // of the default one that EndpointCall::post() uses.
    const QString base = DeploymentSettings::current().configUrl(environment);
    // Capturing by value gives the handler its own copies of the callbacks and of logSteps, so it
    // does not depend on this function's parameters still existing when the reply comes.
    HttpManager::getInstance(base)->getText(
        configPath, false, QUrlQuery(), [=](const QJsonValue &reply) {
            if (logSteps)
                FileHelpers().writeFile(QStringLiteral("获取服务器配置：开始解析"));
            // A transport failure comes back as the local envelope, not as text: nothing to
            // decipher.
            if (!reply.isString()) {
                const QString why = BaseResponse::fromJson(reply.toObject()).msg;
                qWarning().noquote() << "services configuration: no reply -" << why;
                if (onFailure)
                    onFailure(ConfigFailure::Transport, why);
                return;
            }
            const std::optional<QString> plain = AesUtil::decrypt(reply.toString());
            if (!plain) {
                qWarning() << "services configuration: cannot be deciphered";
                // The text is empty because there is no server message to pass on; the caller has
                // to go by the enum value.
                if (onFailure)
                    onFailure(ConfigFailure::Undecipherable, QString());
                return;
            }
            QJsonParseError parseError;
            const QJsonDocument doc = QJsonDocument::fromJson(plain->toUtf8(), &parseError);
            // Both tests are needed: the text [1] parses without error but is an array, and
            // doc.object() would then quietly give an empty object.
            if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
                // Deciphered with the wrong key, the text is noise.
                qWarning() << "services configuration: not a JSON object";
                if (onFailure)
                    onFailure(ConfigFailure::Undecipherable, QString());
                return;
            }
            if (logSteps)
                FileHelpers().writeFile(QStringLiteral("获取服务器配置：解析成功"));
            const BaseResponse envelope = BaseResponse::fromJson(doc.object());
            if (!envelope.isSuccess()) {
                if (logSteps)
                    FileHelpers().writeFile(QStringLiteral("获取服务器配置失败：") + envelope.msg);
                return;
            }
            if (logSteps)
                FileHelpers().writeFile(QStringLiteral("获取服务器配置成功"));
            // The record is read from the whole document, not from envelope.data, so its fields
            // are looked up beside those of the envelope.
            codec::Error error;
            const auto config = RespServicesConfig::fromJson(doc.object(), &error);
            if (!config) {
                ApiCall::unreadable(configPath, error);
                return;
            }
            if (onSuccess)
                onSuccess(*config);
        });
}

void CommonApi::sendEmailCaptcha(const QString &email, EnvelopeCallback onSuccess,
                                 EnvelopeCallback onFailure)
{
    // Both callbacks get the full envelope, so the caller can show the server's message in either
    // case. The final true asks for the loading indicator.
    ApiCall(ApiCall::Post, ApiCall::Trading, QStringLiteral("FinanceAppAPI/user/sendMessage"), true)
        .body(ReqSendEmailCaptcha { .email = email }.toJson())
        .onFailure(std::move(onFailure))
        .envelope(std::move(onSuccess));
}
