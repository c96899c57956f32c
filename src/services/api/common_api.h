#pragma once
// Requests made before anybody logs in: the services configuration of each environment, and
// the one-time code e-mailed to an address.

#include <QString>
#include <functional>

#include "services/bean/resp_services_config.h"
#include "utils/http/base_response.h"

class CommonApi
{
public:
    using ConfigCallback = std::function<void(const RespServicesConfig &)>;
    using EnvelopeCallback = std::function<void(const BaseResponse &)>;
    // Why no configuration came: no reply (the transport text says why), or a reply that
    // cannot be deciphered with this build's key, which asking again cannot mend.
    enum class ConfigFailure { Transport, Undecipherable };
    using ConfigFailureCallback = std::function<void(ConfigFailure, const QString &text)>;

    static inline const QString configPath = QStringLiteral("yrcrfq/iniosv/h0MjT5c=/5");

    static void getOnlineServicesConfig(ConfigCallback onSuccess,
                                        ConfigFailureCallback onFailure = {});
    static void getQAServicesConfig(ConfigCallback onSuccess, ConfigFailureCallback onFailure = {});
    static void getDevServicesConfig(ConfigCallback onSuccess,
                                     ConfigFailureCallback onFailure = {});

    static void sendEmailCaptcha(const QString &email, EnvelopeCallback onSuccess,
                                 EnvelopeCallback onFailure);

private:
    // GETs the ciphertext from the environment's configuration server and deciphers it; the
    // production variant writes its steps to the start-up log.
    static void fetchServicesConfig(int environment, bool logSteps, ConfigCallback onSuccess,
                                    ConfigFailureCallback onFailure);
};
