#pragma once
// The terminal's own version (the build number sent with every request and the display
// version) and the check for a newer one.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>

#include "utils/http/base_response.h"

class VersionApi
{
public:
    static inline const QString buildNumber = QStringLiteral("20209");
    static inline const QString displayVersion = QStringLiteral("2.2.9");

    static QString getCurBuildVersion() { return buildNumber; }
    static QString getVersion() { return displayVersion; }

    static bool isBusinessOK(const BaseResponse &envelope) { return envelope.isSuccess(); }
    static bool isBusinessOK(const QJsonObject &reply);

    // On success hands over the version object (read it with VersionResultData::fromJson).
    // A refusal or a transport failure (code "999999", time-outs included) reaches
    // `onFailure` when one is given, else nothing is called back.
    static void getVersionConfigure(std::function<void(const QJsonValue &)> onSuccess,
                                    std::function<void(const BaseResponse &)> onFailure = {});
};
