#pragma once
// The preferences store. Reads come from an in-memory copy loaded once per process, so they
// are immediate and always see earlier writes; writes reach the disk in the background.
// "token" is kept in the credential store, never in the preference file.

#include <QString>
#include <QVariant>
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
    static bool getBool(const QString &key, bool defaultValue = false);
    static bool contains(const QString &key);

    // Replaces the backing stores (tests use in-memory ones). Reloads at once.
    static void install(std::unique_ptr<PrefsBackend> prefs, std::unique_ptr<SecretStore> secrets);
    static void useMemoryStore();
    static bool isLoaded();
    // Loads the store if it is not loaded yet.
    static void load();
};
