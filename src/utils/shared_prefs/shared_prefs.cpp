#include "utils/shared_prefs/shared_prefs.h"

#include <QHash>

namespace {

const QString kTokenKey = QStringLiteral("token");

struct Store
{
    std::unique_ptr<PrefsBackend> prefs;
    std::unique_ptr<SecretStore> secrets;
    QHash<QString, QVariant> values;
    bool loaded = false;
    // A token written before the credential store answered must win over what it returns.
    bool tokenWritten = false;
    int generation = 0;
};

Store &store()
{
    static Store s;
    return s;
}

void loadStore()
{
    Store &s = store();
    if (s.loaded)
        return;
    if (!s.prefs) {
        s.prefs = std::make_unique<SettingsPrefsBackend>();
        s.secrets = std::make_unique<KeychainSecretStore>();
    }
    s.values = s.prefs->load();
    s.values.remove(kTokenKey); // never kept in the preference file
    s.loaded = true;
    s.tokenWritten = false;
    const int generation = ++s.generation;
    s.secrets->read(kTokenKey, [generation](std::optional<QString> token) {
        Store &st = store();
        if (st.generation != generation || st.tokenWritten || !token)
            return;
        st.values.insert(kTokenKey, *token);
    });
}

} // namespace

QVariant SharedPrefs::get(const QString &key, const QVariant &defaultValue)
{
    loadStore();
    const auto &values = store().values;
    auto it = values.find(key);
    return it == values.end() ? defaultValue : *it;
}

void SharedPrefs::set(const QString &key, const QVariant &value)
{
    loadStore();
    QVariant stored;
    switch (value.typeId()) {
    case QMetaType::QString:
        stored = value.toString();
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        stored = value.toLongLong();
        break;
    case QMetaType::Bool:
        stored = value.toBool();
        break;
    default:
        return; // null and other kinds leave the stored value as it was
    }
    Store &s = store();
    s.values.insert(key, stored);
    if (key == kTokenKey) {
        s.tokenWritten = true;
        s.secrets->write(key, stored.toString());
    } else {
        s.prefs->store(key, stored);
    }
}

QString SharedPrefs::getString(const QString &key, const QString &defaultValue)
{
    const QVariant v = get(key);
    return v.isValid() ? v.toString() : defaultValue;
}

int SharedPrefs::getInt(const QString &key, int defaultValue)
{
    const QVariant v = get(key);
    if (!v.isValid())
        return defaultValue;
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok ? i : defaultValue;
}

bool SharedPrefs::getBool(const QString &key, bool defaultValue)
{
    const QVariant v = get(key);
    if (!v.isValid())
        return defaultValue;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return defaultValue;
}

bool SharedPrefs::contains(const QString &key)
{
    loadStore();
    return store().values.contains(key);
}

void SharedPrefs::install(std::unique_ptr<PrefsBackend> prefs, std::unique_ptr<SecretStore> secrets)
{
    Store &s = store();
    s.prefs = std::move(prefs);
    s.secrets = std::move(secrets);
    s.loaded = false;
    loadStore();
}

void SharedPrefs::useMemoryStore()
{
    install(std::make_unique<MemoryPrefsBackend>(), std::make_unique<MemorySecretStore>());
}

bool SharedPrefs::isLoaded()
{
    return store().loaded;
}


void SharedPrefs::load()
{
    loadStore();
}
