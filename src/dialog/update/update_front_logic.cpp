#include "dialog/update/update_front_logic.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "utils/file/file_util.h"

UpdateFrontLogic::UpdateFrontLogic(QObject *parent)
    : kit::Logic(parent)
    , m_updaterPath(defaultUpdaterPath())
    , m_writeUrl([](const QString &url) { return FileUtil::writeUpdateUrlToFile(url); })
    , m_startProcess([](const QString &program) {
        // Started directly, with no command shell, no arguments and the terminal's
        // environment; the terminal does not wait for it.
        if (!QFileInfo(program).isExecutable())
            return false;
        return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
    })
    , m_exit([](int code) { QCoreApplication::exit(code); })
{ }

QString UpdateFrontLogic::defaultUpdaterPath()
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("update/quorvex_update.exe"));
}

void UpdateFrontLogic::goToUpdate(const QString &url)
{
    if (m_exiting)
        return;
    auto fail = [this](const QString &message) {
        if (kit::Overlay *overlay = kit::Overlay::instance())
            overlay->toast(message);
        emit updateFailed(message);
    };
    // The dialog's texts are Chinese in both languages, and so are its messages.
    if (!m_writeUrl(url)) {
        fail(QStringLiteral("无法保存更新地址，请稍后重试"));
        return;
    }
    if (!m_startProcess(m_updaterPath)) {
        fail(QStringLiteral("无法启动更新程序"));
        // An optional update leaves the user a terminal that still works. A forced one has no
        // way out of its dialog, so the terminal ends as it would after starting the updater,
        // once the message has been shown.
        if (!m_forced)
            return;
    }
    m_exiting = true;
    // The end of the terminal does not depend on the dialog or this controller staying alive.
    QTimer::singleShot(m_exitDelay, QCoreApplication::instance(), [exit = m_exit] { exit(0); });
}

void UpdateFrontLogic::getCancelUpdate(QWidget *context)
{
    kit::Registry::instance().remove<UpdateFrontLogic>();
    if (!context)
        return;
    if (kit::Overlay *overlay = kit::Overlay::instance(); overlay && overlay->closeDialog(context))
        return;
    context->hide();
    context->deleteLater();
}
