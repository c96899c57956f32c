#pragma once
// Reads the session user back from the server after a change whose outcome is not known (a
// contact, the automatic-login grant, the algorithmic-trading switch): stores it, hands it to
// the main window's state and the settings' basic information, then to the caller, so that the
// user starts again from what the server holds.

#include <QObject>
#include <functional>
#include <optional>

#include "services/bean/db_user.h"

namespace SessionUserReload {

// `then` runs on the GUI thread with the stored user, or nothing when the server could not be
// asked (the change's form stays where it is). With a `context` that has gone by then, `then`
// is not called; the stored user and the main window's state are updated all the same.
void reload(QObject *context, std::function<void(const std::optional<DBUser> &)> then);

} // namespace SessionUserReload
