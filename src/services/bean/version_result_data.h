#pragma once
// The answer of the version check: whether a newer build exists and where to get it.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct VersionResultData
{
    QString hasNewVersion = QStringLiteral("0");
    QString versionName;
    qint64 versionNo = 0;
    QString forceUpdate = QStringLiteral("0");
    QString url;

    QUORVEX_RECORD(VersionResultData)
};
