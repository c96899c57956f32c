/*
 * Implements the persistent stores for preferences and secrets. Preferences are read in one sweep
 * and written key by key. Secrets go through keychain jobs that finish later and delete
 * themselves; read() and write() first ask withinReach(), so no job is started where no store can
 * answer.
 */
#include "utils/shared_prefs/prefs_backend.h"

#include <QSettings>
#include <QtGlobal>
#include <qt6keychain/keychain.h>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
// Marks the systems whose credential store is reached over D-Bus; it switches on both the POSIX
// headers and the bus check in withinReach().
#define QUORVEX_STORE_ON_SESSION_BUS 1
#include <sys/stat.h>
#include <unistd.h>
#endif

static const QString kKeychainService = QStringLiteral("Quorvex");

SettingsPrefsBackend::SettingsPrefsBackend()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Quorvex"), QStringLiteral("Quorvex")))
{
}

SettingsPrefsBackend::~SettingsPrefsBackend() = default;

// Values keep whatever type QSettings returns, which for an INI file is text; restoring their kind
// is left to the caller.
QHash<QString, QVariant> SettingsPrefsBackend::load()
{
    QHash<QString, QVariant> values;
    const QStringList keys = m_settings->allKeys();
    for (const QString &key : keys)
        values.insert(key, m_settings->value(key));
    return values;
}

void SettingsPrefsBackend::store(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value); // QSettings writes to disk in the background
}

bool KeychainSecretStore::withinReach()
{
#ifdef QUORVEX_STORE_ON_SESSION_BUS
    // A set address is taken as it is; no connection is tried.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    // The bus libdbus and GLib use when the address is not set: the user's own socket.
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeDir.isEmpty())
        return false;
    // With a runtime directory of /run/user/1000 this is /run/user/1000/bus.
    const QByteArray socketPath = runtimeDir + "/bus";
    struct stat info;
    // The path must exist, be a socket rather than a plain file, and belong to the current user.
    return ::stat(socketPath.constData(), &info) == 0 && S_ISSOCK(info.st_mode)
        && info.st_uid == ::getuid();
#else
    return true;
#endif
}

void KeychainSecretStore::read(const QString &key, std::function<void(std::optional<QString>)> done)
{
    if (!withinReach()) {
        // Here `done` runs before read() returns, while a job calls it later from the event loop,
        // so callers must cope with both.
        done(std::nullopt);
        return;
    }
    auto *job = new QKeychain::ReadPasswordJob(kKeychainService);
    // Nobody keeps the pointer: the job deletes itself once it has finished.
    job->setAutoDelete(true);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job *j) {
        auto *readJob = static_cast<QKeychain::ReadPasswordJob *>(j);
        // Every error, a missing entry included, becomes an empty optional, so the caller cannot
        // tell them apart.
        if (readJob->error() == QKeychain::NoError)
            done(readJob->textData());
        else
            done(std::nullopt);
    });
    job->start();
}

void KeychainSecretStore::write(const QString &key, const QString &value)
{
    if (!withinReach())
        return;
    auto *job = new QKeychain::WritePasswordJob(kKeychainService);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(value);
    // Failure leaves the token in the running process only; nothing to report.
    job->start();
}
