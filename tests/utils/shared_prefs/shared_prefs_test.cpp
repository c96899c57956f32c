#include <gtest/gtest.h>

#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/shared_prefs/sp_util.h"

namespace {
struct Stores
{
    MemoryPrefsBackend *prefs;
    MemorySecretStore *secrets;
};
Stores freshStores(QHash<QString, QVariant> initial = {}, QHash<QString, QString> secrets = {})
{
    auto p = std::make_unique<MemoryPrefsBackend>(std::move(initial));
    auto s = std::make_unique<MemorySecretStore>();
    s->m_values = std::move(secrets);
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
    const Row rows[] = {
        { "HOME_ENVIRONMENT", 0, 0, false, false }, { "HOME_ENVIRONMENT", 2, 2, false, false },
        { "HOME_ENVIRONMENT", 4, 4, false, false }, { "HOME_ENVIRONMENT", 3, 0, false, false },
        { "language", 0, 0, false, false },         { "language", 1, 0, true, false },
        { "language", 5, 0, true, false },          { "topicColor", 1, 0, false, true },
        { "topicColor", 2, 0, false, false },       { "topicColor", 0, 0, false, false },
    };
    for (const Row &row : rows) {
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
    EXPECT_FALSE(Prefs::isDelayMarket());
    EXPECT_TRUE(Prefs::isEnglish());
}

TEST(Preferences, TokenLivesInTheCredentialStoreNeverInThePreferenceFile)
{
    Stores stores = freshStores({ { "token", "stale-from-file" } }, { { "token", "kept-secret" } });
    EXPECT_EQ(Prefs::token(), "kept-secret");
    SharedPrefs::set("token", "new-token");
    EXPECT_EQ(Prefs::token(), "new-token");
    EXPECT_FALSE(stores.prefs->m_values.value("token").toString().contains("new-token"));
    EXPECT_EQ(stores.secrets->m_values.value("token"), "new-token");
}

TEST(Preferences, ThemeChoiceThroughSPUtil)
{
    freshStores();
    SPUtil::instance().setInt(1);
    EXPECT_EQ(SPUtil::instance().get(), 1);
    EXPECT_TRUE(Prefs::isLightTheme());
    SPUtil::instance().setInt(2);
    EXPECT_EQ(SPUtil::instance().get(), 2);
    EXPECT_FALSE(Prefs::isLightTheme());
}
