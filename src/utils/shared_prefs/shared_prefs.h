#pragma once
// The preferences store. Reads come from an in-memory copy loaded once per process, so they
// are immediate and always see earlier writes; writes reach the disk in the background. Values
// of the keys whose kind is known (PrefKeys::kindOf) are read back as that kind, also when the
// file gave them back as text.
// "token" is kept in the credential store, never in the preference file.

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "utils/shared_prefs/prefs_backend.h"

class SharedPrefs
{
public:
    // The stored value, else `defaultValue`, else an invalid (null) QVariant.
    static QVariant get(const QString &key, const QVariant &defaultValue = QVariant());
    // Stores text as text, integers as integers and booleans as booleans; any other kind of
    // value, null included, is ignored and the stored value stays.
    static void set(const QString &key, const QVariant &value);

    // Typed reads; a stored text of another kind is converted where it reads cleanly.
    static QString getString(const QString &key, const QString &defaultValue = QString());
    static int getInt(const QString &key, int defaultValue = 0);
    static qint64 getInt64(const QString &key, qint64 defaultValue = 0);
    static bool getBool(const QString &key, bool defaultValue = false);
    static bool contains(const QString &key);

    // Runs `done` on the event loop once the credential store has answered the read of the
    // token (at once when it already has), or after `timeoutMs` when it stays silent; never
    // after `context` is gone. Whether a session can be resumed is known only then.
    static void whenTokenRead(QObject *context, int timeoutMs, std::function<void()> done);
    static bool tokenRead();

    // Replaces the backing stores (tests use in-memory ones). Reloads at once.
    static void install(std::unique_ptr<PrefsBackend> prefs, std::unique_ptr<SecretStore> secrets);
    static void useMemoryStore();
    static bool isLoaded();
    // Loads the store if it is not loaded yet.
    static void load();
};
