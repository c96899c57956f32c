/*
 * Switches the tab shown, drops the tabs' controllers when the dialog closes and ends a session
 * locally. The release functions that registerTab() collected are moved out of the member before
 * they run, so the list is already empty meanwhile.
 */
#include "pages/setting/setting_headline_logic.h"

#include <QWidget>

#include "kit/overlay.h"
#include "kit/router.h"
#include "utils/http/session_closer.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"

SettingHeadlineLogic::SettingHeadlineLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void SettingHeadlineLogic::changeIndex(int index)
{
    m_state.segSelectIndex = index;
    update();
}

void SettingHeadlineLogic::onClose()
{
    // The tabs' controllers go with the dialog, so the next opening starts afresh.
    for (const auto &release : std::exchange(m_tabReleases, {}))
        release();
    cancelSubscriptions();
}

// Static, so it works without an open dialog: a missing overlay, header or router just skips its
// step, while the sockets and the login flag are handled regardless.
void SettingHeadlineLogic::endSession(bool restoreMaximisedWindow)
{
    kit::Overlay *overlay = kit::Overlay::instance();
    if (restoreMaximisedWindow && overlay && overlay->window()) {
        QWidget *window = overlay->window()->window();
        if (window->isMaximized())
            window->showNormal();
    }
    if (auto *headline = kit::Registry::instance().find<SettingHeadlineLogic>())
        emit headline->closeRequested();
    SessionCloser::closeTradeSocket();
    SessionCloser::disconnectQuoteSocket();
    SharedPrefs::set(PrefKeys::emailLogin, false);
    if (kit::Router *router = kit::Router::instance())
        router->replace(QStringLiteral("/login"));
}
