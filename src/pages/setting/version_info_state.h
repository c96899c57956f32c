#pragma once
// State of the version tab.

#include <QString>

struct VersionInfoState
{
    // The display version shown after "版本：".
    QString versionText = QStringLiteral("1.0.0");
};
