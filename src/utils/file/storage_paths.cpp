/*
 * Resolves the two storage folders on each call: an override that is not empty wins, otherwise the
 * platform folder is asked for. The overrides are shared by the process without a lock, so set
 * them before other threads start.
 */
#include "utils/file/storage_paths.h"

#include <QStandardPaths>

namespace {
QString &documentsOverride()
{
    static QString dir;
    return dir;
}
QString &appDataOverride()
{
    static QString dir;
    return dir;
}
} // namespace

QString StoragePaths::documentsDir()
{
    if (!documentsOverride().isEmpty())
        return documentsOverride();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString StoragePaths::appDataDir()
{
    if (!appDataOverride().isEmpty())
        return appDataOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void StoragePaths::setDocumentsDir(const QString &dir) { documentsOverride() = dir; }

void StoragePaths::setAppDataDir(const QString &dir) { appDataOverride() = dir; }
