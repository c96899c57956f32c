#pragma once
// The end of a test session against the peer that opened the local database.

#include <QString>

#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "utils/database/db_manager.h"
#include "utils/file/storage_paths.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace testsupport {

// Puts back what a session against the peer changed in the process: the database closed, the
// HTTP client's time-outs, the deployment, the server addresses, the storage folders and the
// preferences (an in-memory store).
inline void endPeerSession()
{
    DBManager::closeConnection();
    HttpManager::getInstance()->setTimeouts(HttpManager::defaultConnectTimeoutMs,
                                            HttpManager::defaultReceiveTimeoutMs);
    DeploymentSettings::reset();
    ServicesConfig::reset();
    StoragePaths::setDocumentsDir(QString());
    StoragePaths::setAppDataDir(QString());
    SharedPrefs::useMemoryStore();
}

} // namespace testsupport
