#pragma once
// Where preferences and the session token are kept. The preference store is the user's
// persistent settings; the token, a bearer credential, goes to the credential store.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QSettings;

class PrefsBackend
{
public:
    virtual ~PrefsBackend() = default;
    virtual QHash<QString, QVariant> load() = 0;
    virtual void store(const QString &key, const QVariant &value) = 0;
};

// QSettings, organisation "Quorvex", application "Quorvex", native format.
class SettingsPrefsBackend : public PrefsBackend
{
public:
    SettingsPrefsBackend();
    ~SettingsPrefsBackend() override;
    QHash<QString, QVariant> load() override;
    void store(const QString &key, const QVariant &value) override;

private:
    std::unique_ptr<QSettings> m_settings;
};

class MemoryPrefsBackend : public PrefsBackend
{
public:
    explicit MemoryPrefsBackend(QHash<QString, QVariant> initial = {}) : m_values(std::move(initial)) { }
    QHash<QString, QVariant> load() override { return m_values; }
    void store(const QString &key, const QVariant &value) override { m_values.insert(key, value); }
    QHash<QString, QVariant> m_values;
};

class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // Reads a secret; `done` gets an empty optional when there is none or the store is out of reach.
    virtual void read(const QString &key, std::function<void(std::optional<QString>)> done) = 0;
    virtual void write(const QString &key, const QString &value) = 0;
};

// The operating system's credential store (Credential Manager, Secret Service) via QtKeychain.
// When it cannot be reached, the secret lives only in the running process.
class KeychainSecretStore : public SecretStore
{
public:
    // Without a store within reach a read answers "none" at once and a write keeps nothing.
    void read(const QString &key, std::function<void(std::optional<QString>)> done) override;
    void write(const QString &key, const QString &value) override;

    // Whether there is a store to ask. Secret Service (and KWallet) answer over the D-Bus
    // session bus: without an address for one, neither DBUS_SESSION_BUS_ADDRESS nor the
    // user's bus socket $XDG_RUNTIME_DIR/bus, there is none, and asking would only start a
    // bus connection that fails (a machine without a desktop, a run under xvfb-run). Other
    // systems' stores need no bus.
    static bool withinReach();
};

class MemorySecretStore : public SecretStore
{
public:
    void read(const QString &key, std::function<void(std::optional<QString>)> done) override
    {
        done(m_values.contains(key) ? std::optional<QString>(m_values.value(key)) : std::nullopt);
    }
    void write(const QString &key, const QString &value) override { m_values.insert(key, value); }
    QHash<QString, QString> m_values;
};
