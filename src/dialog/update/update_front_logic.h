#pragma once
// Controller of the update dialog: hands the download address to the external updater and
// ends the terminal, or closes the dialog.

#include <QString>
#include <functional>

#include "dialog/update/update_front_state.h"
#include "kit/logic.h"

class QWidget;

class UpdateFrontLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit UpdateFrontLogic(QObject *parent = nullptr);

    UpdateFrontState &state() { return m_state; }

    // Writes `url` to the hand-over file, starts the updater and ends the terminal after the
    // exit delay. When the file cannot be written, the terminal says so and keeps running.
    // When the updater cannot be started, the terminal says so; it keeps running for an
    // optional update and still ends after the exit delay for a forced one. Returns at once.
    void goToUpdate(const QString &url);
    // Removes this controller from the registry and closes the dialog `context`.
    void getCancelUpdate(QWidget *context);

    // The updater beside the terminal's executable: <dir>/update/quorvex_update.exe.
    static QString defaultUpdaterPath();

    // Seams with the production defaults; tests shorten or replace them.
    void setUpdaterPath(const QString &path) { m_updaterPath = path; }
    QString updaterPath() const { return m_updaterPath; }
    void setExitDelay(int ms) { m_exitDelay = ms; }
    // Set by the dialog: a forced update cannot be declined.
    void setForced(bool forced) { m_forced = forced; }
    bool forced() const { return m_forced; }
    void setUrlWriter(std::function<bool(const QString &)> writer)
    {
        m_writeUrl = std::move(writer);
    }
    void setProcessStarter(std::function<bool(const QString &)> starter)
    {
        m_startProcess = std::move(starter);
    }
    void setExitFunction(std::function<void(int)> exit) { m_exit = std::move(exit); }
    bool isExiting() const { return m_exiting; }

signals:
    void updateFailed(const QString &message);

private:
    UpdateFrontState m_state;
    QString m_updaterPath;
    int m_exitDelay = 2000;
    bool m_exiting = false;
    bool m_forced = false;
    std::function<bool(const QString &)> m_writeUrl;
    std::function<bool(const QString &)> m_startProcess;
    std::function<void(int)> m_exit;
};
