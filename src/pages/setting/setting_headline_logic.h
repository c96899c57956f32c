#pragma once
// Controller of the settings dialog's header: the tab shown, the controllers of the tabs
// (kept while the dialog is open) and the local end of a session that starts in the dialog.

#include <functional>
#include <memory>
#include <vector>

#include "kit/registry.h"
#include "pages/setting/setting_headline_state.h"

class QWidget;

class SettingHeadlineLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit SettingHeadlineLogic(QObject *parent = nullptr);

    SettingHeadlineState &state() { return m_state; }

    // Shows tab `index` (also the one already shown: its view is built anew).
    void changeIndex(int index);

    // Registers a tab's controller for as long as the settings dialog is open: a tab drawn again
    // finds the controller it had. Without an open dialog (a tab shown on its own) the
    // controller lives as long as `view`.
    template <class T> static T *registerTab(QWidget *view, std::unique_ptr<T> logic)
    {
        T *created = logic.get();
        T *registered = kit::Registry::instance().put<T>(std::move(logic));
        if (registered != created)
            return registered;
        auto release = [registered] {
            if (kit::Registry::instance().find<T>() == registered)
                kit::Registry::instance().remove<T>();
        };
        if (auto *headline = kit::Registry::instance().find<SettingHeadlineLogic>())
            headline->m_tabReleases.push_back(release);
        else if (view)
            new kit::detail::RegistrationHandle(view, release);
        return registered;
    }

    // The local end of a session: restores a maximised window (when asked), closes the settings
    // dialog, closes the trading socket, disconnects the quote socket, clears "emailLogin" and
    // shows the login window. No server request.
    static void endSession(bool restoreMaximisedWindow);

    void onClose() override;

signals:
    // The dialog that holds this header closes itself.
    void closeRequested();

private:
    SettingHeadlineState m_state;
    std::vector<std::function<void()>> m_tabReleases;
};
