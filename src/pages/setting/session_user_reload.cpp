/*
 * Fetches the user from the server, saves it, reads the saved record back and puts that into the
 * main logic's state before RefreshBasicInfo and the caller's callback, so both find the new user
 * there. Each step starts in the completion handler of the one before.
 */
#include "pages/setting/session_user_reload.h"

#include <QPointer>

#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "services/api/login_api.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/setting_eventbus.h"

namespace SessionUserReload {

void reload(QObject *context, std::function<void(const std::optional<DBUser> &)> then)
{
    QPointer<QObject> guard(context);
    // A null context and a destroyed one both leave guard null. This flag tells them apart, so
    // that a call made without a context still gets its answer.
    const bool watched = context != nullptr;
    auto deliver = [guard, watched, then](const std::optional<DBUser> &user) {
        if ((watched && !guard) || !then)
            return;
        then(user);
    };
    LoginApi::getUserInfo(
        false,
        [deliver](const RespEmailLogin &reply) {
            DBManager *db = DBManager::getInstance();
            DBManager::onGui(db->saveUser(reply), nullptr, [db, deliver](int) {
                DBManager::onGui(db->getUser(), nullptr, [deliver](const DBUser &user) {
                    if (auto *main = kit::Registry::instance().find<MainLogic>()) {
                        main->state().user = user;
                        main->update({ QStringLiteral("UserAccount") });
                    }
                    settingEventBus().fire(RefreshBasicInfo {});
                    deliver(user);
                });
            });
        },
        [deliver](const BaseResponse &) { deliver(std::nullopt); });
}

} // namespace SessionUserReload
