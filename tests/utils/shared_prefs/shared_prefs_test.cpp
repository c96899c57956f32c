/*
 * Checks how preferences are read and written, where the login token is kept, and when the system
 * credential store counts as reachable. The preference tests first install fresh in-memory stores
 * into SharedPrefs, which is process-wide state, then write through SharedPrefs or SPUtil and read
 * back through Prefs or from the stores themselves. The Linux tests change the environment
 * variables that lead to the session bus, so their fixture saves and restores them and leaves a
 * memory store installed.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <optional>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/shared_prefs/sp_util.h"

namespace {
// Borrowed pointers for looking inside the stores. SharedPrefs owns them after the install, so a
// test must not delete them or use them after the next freshStores().
struct Stores
{
    MemoryPrefsBackend *prefs;
    MemorySecretStore *secrets;
};
// The starting values go straight into the stores without passing through SharedPrefs::set, so a
// test can begin with content that set() would not have written, such as a number held as text.
Stores freshStores(QHash<QString, QVariant> initial = {}, QHash<QString, QString> secrets = {})
{
    auto p = std::make_unique<MemoryPrefsBackend>(std::move(initial));
    auto s = std::make_unique<MemorySecretStore>();
    s->m_values = std::move(secrets);
    // The raw pointers are taken before the moves below give the ownership away.
    Stores out{ p.get(), s.get() };
    SharedPrefs::install(std::move(p), std::move(s));
    return out;
}
} // namespace

TEST(Preferences, EmptyStoreGivesEveryDefault)
{
    freshStores();
    EXPECT_FALSE(Prefs::isEnglish());
    EXPECT_EQ(Prefs::homeEnvironment(), 0);
    EXPECT_FALSE(Prefs::isLightTheme());
    EXPECT_EQ(SPUtil::instance().get(), 0);
    // Not every default is zero or false: the login type starts at 1 and the delayed market at
    // true, further down.
    EXPECT_EQ(Prefs::loginType(), 1);
    EXPECT_FALSE(Prefs::rememberAccount());
    EXPECT_FALSE(Prefs::emailLogin());
    EXPECT_FALSE(Prefs::isRunning());
    EXPECT_TRUE(Prefs::isDelayMarket());
    EXPECT_EQ(Prefs::token(), "");
    EXPECT_EQ(Prefs::userId(), 0);
    EXPECT_EQ(Prefs::loginEmail(), "");
    EXPECT_EQ(Prefs::loginAccount(), "");
    EXPECT_EQ(Prefs::loginEmailX(), "");
    EXPECT_FALSE(SharedPrefs::get("mobile").isValid()) << "no default: null";
    EXPECT_EQ(SharedPrefs::get("mobile", "x"), QVariant("x"));
}

TEST(Preferences, ValueRules)
{
    struct Row
    {
        QString key;
        int stored;
        int environment;
        bool english;
        bool light;
    };
    // Each row writes one key and checks all three getters, so the other two must stay at their
    // defaults. Of the environments tried, 2 and 4 are kept while 3 falls back to 0; languages 1
    // and 5 both mean English; only topicColor 1 gives the light theme.
    const Row rows[] = {
        { "HOME_ENVIRONMENT", 0, 0, false, false }, { "HOME_ENVIRONMENT", 2, 2, false, false },
        { "HOME_ENVIRONMENT", 4, 4, false, false }, { "HOME_ENVIRONMENT", 3, 0, false, false },
        { "language", 0, 0, false, false },         { "language", 1, 0, true, false },
        { "language", 5, 0, true, false },          { "topicColor", 1, 0, false, true },
        { "topicColor", 2, 0, false, false },       { "topicColor", 0, 0, false, false },
    };
    for (const Row &row : rows) {
        // A new store for each row keeps a key written by an earlier row out of the other columns.
        freshStores();
        SharedPrefs::set(row.key, row.stored);
        SCOPED_TRACE(row.key.toStdString() + "=" + std::to_string(row.stored));
        EXPECT_EQ(Prefs::homeEnvironment(), row.environment);
        EXPECT_EQ(Prefs::isEnglish(), row.english);
        EXPECT_EQ(Prefs::isLightTheme(), row.light);
    }
}

TEST(Preferences, ReadAfterWriteSeesTheWriteAndKindsAreKept)
{
    Stores stores = freshStores();
    SharedPrefs::set("loginEmailX", "a***@x.com");
    SharedPrefs::set("userId", 42);
    SharedPrefs::set("emailLogin", true);
    EXPECT_EQ(SharedPrefs::get("loginEmailX"), QVariant("a***@x.com"));
    // An int goes in and a 64-bit integer comes out; the store itself holds the wide form too, as
    // checked below.
    EXPECT_EQ(SharedPrefs::get("userId").typeId(), QMetaType::LongLong);
    EXPECT_EQ(Prefs::userId(), 42);
    EXPECT_EQ(SharedPrefs::get("emailLogin").typeId(), QMetaType::Bool);
    EXPECT_EQ(stores.prefs->m_values.value("userId"), QVariant(qint64(42)));

    // Null and other kinds leave the stored value in place.
    SharedPrefs::set("loginEmailX", QVariant());
    SharedPrefs::set("loginEmailX", QVariant(3.5));
    SharedPrefs::set("loginEmailX", QVariant(QStringList{ "x" }));
    EXPECT_EQ(Prefs::loginEmailX(), "a***@x.com");
}

TEST(Preferences, StoredTextFromTheSettingsFileReadsAsItsKind)
{
    // An INI file hands every value back as text.
    freshStores({ { "userId", "17" }, { "emailLogin", "true" }, { "is_delay_market", "false" },
                  { "language", "1" } });
    EXPECT_EQ(Prefs::userId(), 17);
    EXPECT_TRUE(Prefs::emailLogin());
    // The default is true, so false here proves that the stored text was read.
    EXPECT_FALSE(Prefs::isDelayMarket());
    EXPECT_TRUE(Prefs::isEnglish());
}

TEST(Preferences, TokenLivesInTheCredentialStoreNeverInThePreferenceFile)
{
    // Both stores start with a token, and with different values, so the first read shows which one
    // is used.
    Stores stores = freshStores({ { "token", "stale-from-file" } }, { { "token", "kept-secret" } });
    EXPECT_EQ(Prefs::token(), "kept-secret");
    SharedPrefs::set("token", "new-token");
    EXPECT_EQ(Prefs::token(), "new-token");
    // Only the new value is ruled out: the stale entry may stay in the preferences or go.
    EXPECT_FALSE(stores.prefs->m_values.value("token").toString().contains("new-token"));
    EXPECT_EQ(stores.secrets->m_values.value("token"), "new-token");
}

TEST(Preferences, ThemeChoiceThroughSPUtil)
{
    freshStores();
    SPUtil::instance().setInt(1);
    EXPECT_EQ(SPUtil::instance().get(), 1);
    // Light follows from setInt(1), so SPUtil and Prefs work on the same stored choice.
    EXPECT_TRUE(Prefs::isLightTheme());
    SPUtil::instance().setInt(2);
    EXPECT_EQ(SPUtil::instance().get(), 2);
    EXPECT_FALSE(Prefs::isLightTheme());
}

#ifdef Q_OS_LINUX
namespace {
// Sets the two variables that tell where the session bus is, and puts them back afterwards.
class SessionBusEnvironment : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One entry per name, in the order of kNames, because TearDown pairs them by index. An
        // unset variable is saved as nullopt, apart from one that is set but empty.
        for (const char *name : kNames)
            m_saved.append(qEnvironmentVariableIsSet(name)
                               ? std::optional<QByteArray>(qgetenv(name))
                               : std::nullopt);
    }
    void TearDown() override
    {
        for (int i = 0; i < m_saved.size(); ++i) {
            if (m_saved[i])
                qputenv(kNames[i], *m_saved[i]);
            else
                qunsetenv(kNames[i]);
        }
        // Still open only if an assertion left the test before its own close.
        if (m_socket >= 0)
            ::close(m_socket);
        // A test here installs the real credential store; this replaces it so that later tests do
        // not reach it.
        SharedPrefs::useMemoryStore();
    }
    // A listening Unix socket at `path`, as a running bus leaves in the runtime folder.
    bool listenAt(const QString &path)
    {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = QFile::encodeName(path);
        // The length must be strictly below the size of sun_path, so that the zeroed address keeps
        // at least one NUL after the copied path. On failure the descriptor stays in m_socket for
        // TearDown to close.
        if (m_socket < 0 || bytes.size() >= int(sizeof(address.sun_path)))
            return false;
        memcpy(address.sun_path, bytes.constData(), bytes.size());
        return ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0
            && ::listen(m_socket, 1) == 0;
    }
    static constexpr const char *kNames[] = { "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR" };
    QList<std::optional<QByteArray>> m_saved;
    int m_socket = -1;
};

TEST_F(SessionBusEnvironment, TheCredentialStoreIsWithinReachOnlyWithASessionBusToAsk)
{
    // What the runtime folder holds under the name "bus"; NoFolder leaves XDG_RUNTIME_DIR unset.
    enum class RuntimeBus { NoFolder, Nothing, PlainFile, Socket };
    struct Case
    {
        const char *name;
        // nullopt unsets the variable, while an empty array sets it to an empty string, which must
        // not count as an address.
        std::optional<QByteArray> address;
        RuntimeBus runtimeBus;
        // True even for an address whose path does not exist: what counts is having a bus to ask,
        // not whether it answers.
        bool withinReach;
    };
    const Case cases[] = {
        { "an address", QByteArray("unix:path=/nonexistent/bus"), RuntimeBus::NoFolder, true },
        { "an empty address", QByteArray(), RuntimeBus::NoFolder, false },
        { "neither", std::nullopt, RuntimeBus::NoFolder, false },
        { "a runtime folder without a bus", std::nullopt, RuntimeBus::Nothing, false },
        { "a plain file named bus", std::nullopt, RuntimeBus::PlainFile, false },
        { "the user's bus socket", std::nullopt, RuntimeBus::Socket, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, removed at the end of the round, so that no case finds the
        // "bus" left by another.
        QTemporaryDir runtime;
        ASSERT_TRUE(runtime.isValid());
        const QString busPath = runtime.filePath(QStringLiteral("bus"));
        if (c.address)
            qputenv("DBUS_SESSION_BUS_ADDRESS", *c.address);
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (c.runtimeBus == RuntimeBus::NoFolder)
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        if (c.runtimeBus == RuntimeBus::PlainFile) {
            QFile file(busPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        if (c.runtimeBus == RuntimeBus::Socket) {
            ASSERT_TRUE(listenAt(busPath));
        }
        EXPECT_EQ(KeychainSecretStore::withinReach(), c.withinReach);
        if (m_socket >= 0) {
            ::close(m_socket);
            // Marks the descriptor as closed; otherwise TearDown would close the same number
            // again, which might by then belong to something else.
            m_socket = -1;
        }
    }
}

// A machine without a desktop (xvfb-run): the token read answers "none" at once, without a
// bus connection being tried, and a token given later lives in the running process.
TEST_F(SessionBusEnvironment, WithoutASessionBusTheTokenLivesOnlyInTheProcess)
{
    // Both variables go before the store is installed, so that it finds no bus from the start.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("XDG_RUNTIME_DIR");
    SharedPrefs::install(std::make_unique<MemoryPrefsBackend>(),
                         std::make_unique<KeychainSecretStore>());
    EXPECT_TRUE(SharedPrefs::tokenRead()) << "answered before any event loop ran";
    EXPECT_EQ(Prefs::token(), "");
    SharedPrefs::set("token", "session-token");
    EXPECT_EQ(Prefs::token(), "session-token");
}
} // namespace
#endif
