/*
 * Builds the schema once, on the first call, and shares it afterwards. The third argument of each
 * field repeats that member's initialiser in the struct, so change both together.
 */
#include "services/bean/version_result_data.h"

const codec::Schema<VersionResultData> &VersionResultData::schema()
{
    static const auto s
        = codec::Schema<VersionResultData>()
              .field("hasNewVersion", &VersionResultData::hasNewVersion, QStringLiteral("0"))
              .field("versionName", &VersionResultData::versionName, QString())
              .field("versionNo", &VersionResultData::versionNo, 0)
              .field("forceUpdate", &VersionResultData::forceUpdate, QStringLiteral("0"))
              .field("url", &VersionResultData::url, QString());
    return s;
}
