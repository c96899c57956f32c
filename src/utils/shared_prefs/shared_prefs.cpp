/*
 * Keeps one in-memory copy of the preferences for the whole process: the first access loads it,
 * reads are answered from it, and set() changes memory and then the backend. The token goes to the
 * secret store instead, whose answer may arrive after loading, so until then it reads as absent.
 * Each load has a generation number that ties the answer to it. whenTokenRead() lets a caller wait
 * for that answer with a time limit.
 */
#include "utils/shared_prefs/shared_prefs.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "utils/shared_prefs/pref_keys.h"

namespace {

// Must equal PrefKeys::token, the key under which Prefs::token() reads.
const QString kTokenKey = QStringLiteral("token");

struct Store
{
    std::unique_ptr<PrefsBackend> prefs;
    std::unique_ptr<SecretStore> secrets;
    QHash<QString, QVariant> values;
    bool loaded = false;
    // A token written before the credential store answered must win over what it returns.
    bool tokenWritten = false;
    // The credential store answered the read of this generation.
    bool tokenRead = false;
    // Raised by each load; the secret read carries the number it was started with.
    int generation = 0;
    // Waiting for that answer (whenTokenRead).
    QList<std::function<void()>> tokenWaiters;
};

Store &store()
{
    static Store s;
    return s;
}

// A value of a known kind that came back as text, as that kind; text that does not read as
// the kind stays as it is (the typed readers then give their default).
QVariant ofItsKind(const QString &key, const QVariant &value)
{
    // Only text is interpreted; a backend that kept the real type has its value passed through.
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    switch (PrefKeys::kindOf(key)) {
    case PrefKeys::Kind::Integer: {
        bool ok = false;
        // For an integer key " 42 " becomes 42, while "abc" or "0x10" is not a decimal number and
        // stays text.
        const qlonglong number = text.toLongLong(&ok, 10);
        return ok ? QVariant(number) : value;
    }
    case PrefKeys::Kind::Boolean:
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
        return value;
    case PrefKeys::Kind::Text:
        break;
    }
    return value;
}

void loadStore()
{
    Store &s = store();
    if (s.loaded)
        return;
    // The default stores are made only if none was installed before the first access. Both are
    // created together, as the test looks at `prefs` alone.
    if (!s.prefs) {
        s.prefs = std::make_unique<SettingsPrefsBackend>();
        s.secrets = std::make_unique<KeychainSecretStore>();
    }
    s.values = s.prefs->load();
    for (auto it = s.values.begin(); it != s.values.end(); ++it)
        it.value() = ofItsKind(it.key(), it.value());
    // Has to come before the secret read, which may insert the token during the call.
    s.values.remove(kTokenKey); // never kept in the preference file
    // The flags are set before read() because a store may answer inside that call; resetting them
    // afterwards would undo tokenRead.
    s.loaded = true;
    s.tokenWritten = false;
    s.tokenRead = false;
    const int generation = ++s.generation;
    s.secrets->read(kTokenKey, [generation](std::optional<QString> token) {
        Store &st = store();
        // An answer to an earlier load is dropped. Waiters stay in the list and are served by the
        // answer to the current load.
        if (st.generation != generation)
            return;
        // Finding no token still counts as an answer: the key stays absent, but tokenRead becomes
        // true and the waiters run.
        if (!st.tokenWritten && token)
            st.values.insert(kTokenKey, *token);
        st.tokenRead = true;
        // The list is emptied before the loop, so each waiter is called once and later changes to
        // tokenWaiters cannot disturb the iteration.
        const QList<std::function<void()>> waiters = std::exchange(st.tokenWaiters, {});
        for (const auto &waiter : waiters)
            waiter();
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
    // Loading must come first, since it replaces `values` and clears tokenWritten and would
    // otherwise discard this write.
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
        // All integer kinds are kept as 64-bit, the same type ofItsKind() produces when loading.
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
        // If a login writes a new token while the first read is still pending, this flag keeps the
        // late answer from putting the old one back.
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
    // Text that is not a number, such as "12x", clears `ok` and gives the default.
    const int i = v.toInt(&ok);
    return ok ? i : defaultValue;
}

qint64 SharedPrefs::getInt64(const QString &key, qint64 defaultValue)
{
    const QVariant v = get(key);
    if (!v.isValid())
        return defaultValue;
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    return ok ? i : defaultValue;
}

bool SharedPrefs::getBool(const QString &key, bool defaultValue)
{
    const QVariant v = get(key);
    if (!v.isValid())
        return defaultValue;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Other kinds are judged by their text: a stored 1 becomes "1" and gives true, while 2 matches
    // nothing and gives the default.
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return defaultValue;
}

// For the token this is false until the secret store has delivered one or set() has written one.
bool SharedPrefs::contains(const QString &key)
{
    loadStore();
    return store().values.contains(key);
}

// `done` never runs inside this call but from a timer of the event loop, and not at all once
// `context` is destroyed.
void SharedPrefs::whenTokenRead(QObject *context, int timeoutMs, std::function<void()> done)
{
    loadStore();
    QPointer<QObject> guard(context);
    // Runs `done` once, from whichever comes first: the answer or the time-out.
    auto once = std::make_shared<std::function<void()>>(std::move(done));
    // The waiter and the time-out hold copies of `fire`, but share one function through `once`. It
    // is emptied before it runs, so the second to arrive finds nothing to call.
    auto fire = [guard, once] {
        if (!guard || !*once)
            return;
        const auto run = std::exchange(*once, {});
        run();
    };
    if (store().tokenRead) {
        QTimer::singleShot(0, context, fire);
        return;
    }
    // The waiter only posts `fire`, so `done` does not run in the middle of the secret store's
    // callback. After a time-out the waiter remains listed until an answer comes and then has no
    // effect.
    store().tokenWaiters.append([guard, fire] {
        if (guard)
            QTimer::singleShot(0, guard.data(), fire);
    });
    QTimer::singleShot(timeoutMs, context, fire);
}

// Starts the load itself if nothing has done so yet, and with it the secret read.
bool SharedPrefs::tokenRead()
{
    loadStore();
    return store().tokenRead;
}

// Clearing `loaded` forces a fresh load from the new stores, and its new generation makes a late
// answer from the replaced store count for nothing. `secrets` must not be null when `prefs` is
// given, because the load calls read() on it; a null `prefs` brings back both default stores.
void SharedPrefs::install(std::unique_ptr<PrefsBackend> prefs, std::unique_ptr<SecretStore> secrets)
{
    Store &s = store();
    s.prefs = std::move(prefs);
    s.secrets = std::move(secrets);
    s.loaded = false;
    loadStore();
}

// Starts with no values. The memory store answers at once, so tokenRead() is already true when
// this returns.
void SharedPrefs::useMemoryStore()
{
    install(std::make_unique<MemoryPrefsBackend>(), std::make_unique<MemorySecretStore>());
}

// Unlike the other queries, this does not trigger a load.
bool SharedPrefs::isLoaded() { return store().loaded; }

void SharedPrefs::load() { loadStore(); }
