// Configuration deciphering against ciphertexts made with `openssl enc -aes-256-cbc`, the
// deployment settings file and the services addresses.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/config/aes_util.h"
#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

// printf '<plain>' | openssl enc -aes-256-cbc -K <hex of kKey> -iv <hex of kIv> -base64 -A
const QByteArray kKey = "0123456789abcdef0123456789abcdef";
// One AES block, 16 bytes; kKey has the 32 bytes AES-256 needs.
const QByteArray kIv = "abcdef9876543210";

// The JSON text is 35 bytes in UTF-8, as each Chinese character takes three, and is padded to
// three blocks of 16. The "x" fills one block with 15 bytes of padding.
TEST(AesUtil, DeciphersWhatOpensslEnciphered)
{
    EXPECT_EQ(AesUtil::decrypt("pmgsCE5i4o2BBh1sYZna51pGhjJ4WyOVitSKvulGVSTI3RUK6uoH8EfE3XFlXeuv",
                               kKey, kIv),
              QStringLiteral(u"{\"code\":0,\"message\":\"配置成功\"}"));
    EXPECT_EQ(AesUtil::decrypt("gdmaSgF+hsq2XtYNjIvQ9g==", kKey, kIv), "x");
    // Bytes FF FE are not UTF-8: replaced, not a failure.
    EXPECT_EQ(AesUtil::decrypt("4kXV6AuTX9lNAoXp0X54+Q==", kKey, kIv),
              QStringLiteral(u"\uFFFD\uFFFDok"));
}

// decrypt returns an optional, and a failure is one without a value, not an empty string.
TEST(AesUtil, FailsOnBadInput)
{
    // Each row spoils one thing. The 12 Base64 characters of "not a whole block" give 9 bytes
    // where a block has 16, and the short key has 16 bytes instead of 32.
    const struct
    {
        const char *what;
        QString text;
        QByteArray key;
    } cases[] = {
        { "not Base64", "pmgs*CE5i4o2", kKey },
        { "empty", "", kKey },
        { "not a whole block", "gdmaSgF+hsq2", kKey },
        // Enciphered with -nopad: the last byte is not PKCS7 padding.
        { "bad padding", "KdekdwJLLFyPA42gSQiHqw==", kKey },
        { "wrong key", "gdmaSgF+hsq2XtYNjIvQ9g==", "fedcba9876543210fedcba9876543210" },
        { "short key", "gdmaSgF+hsq2XtYNjIvQ9g==", "0123456789abcdef" },
    };
    for (const auto &c : cases) {
        // A wrong key may by chance give valid padding; then the text is garbage, not "x".
        const auto plain = AesUtil::decrypt(c.text, c.key, kIv);
        EXPECT_TRUE(!plain || *plain != "x") << c.what;
        // The other five rows must fail outright. QByteArray makes this compare the characters,
        // not the pointers.
        if (QByteArray(c.what) != "wrong key") {
            EXPECT_FALSE(plain) << c.what;
        }
    }
}

// The text is enciphered with the key given and deciphered without one, which works only if
// decrypt takes the installed settings.
TEST(AesUtil, UsesTheDeploymentKeyAndRoundTrips)
{
    DeploymentSettings settings;
    settings.aesKey = QString::fromLatin1(kKey);
    settings.aesIv = QString::fromLatin1(kIv);
    DeploymentSettings::install(settings);
    EXPECT_EQ(AesUtil::decrypt("gdmaSgF+hsq2XtYNjIvQ9g=="), "x");
    const auto cipher = AesUtil::encrypt("多字节 text", kKey, kIv);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(AesUtil::decrypt(*cipher), QStringLiteral(u"多字节 text"));
    // The installed settings are shared by the whole process and would otherwise reach later
    // tests.
    DeploymentSettings::reset();
}

TEST(DeploymentSettings, FileValuesOverTheBuildAndEnvironmentChoice)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("deployment.ini");
    DeploymentSettings written;
    written.productionConfigUrl = "http://prod.example:8080/";
    written.testConfigUrl = "http://test.example:8080/";
    written.developmentConfigUrl = "http://127.0.0.1:9000/";
    // Commas and semicolons can mean lists and comments in an INI file, so these values show that
    // writing and loading keep them whole.
    written.aesKey = "key,with,commas-0123456789abcdef";
    written.aesIv = "iv;with;semi0000";
    ASSERT_TRUE(written.writeFile(path));

    // load() is given no path and finds the file through this variable, which is unset right after
    // so that later loads do not see it.
    qputenv("QUORVEX_DEPLOYMENT", path.toUtf8());
    const DeploymentSettings read = DeploymentSettings::load();
    qunsetenv("QUORVEX_DEPLOYMENT");
    EXPECT_EQ(read.productionConfigUrl, written.productionConfigUrl);
    EXPECT_EQ(read.aesKey, written.aesKey);
    EXPECT_EQ(read.aesIv, written.aesIv);
    // Environment 0 is production, 2 test and 4 development; 3 has no address of its own here.
    EXPECT_EQ(read.configUrl(0), "http://prod.example:8080/");
    EXPECT_EQ(read.configUrl(2), "http://test.example:8080/");
    EXPECT_EQ(read.configUrl(4), "http://127.0.0.1:9000/");
    EXPECT_EQ(read.configUrl(3), "http://prod.example:8080/")
        << "unknown environments mean production";

    // Keys missing from the file keep the fallback; a missing file is the fallback.
    QFile partial(dir.filePath("partial.ini"));
    ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
    partial.write("[config]\ntest=http://only-test/\n");
    // Closing writes out the buffered text, which fromFile needs to find on disk.
    partial.close();
    DeploymentSettings fallback;
    fallback.aesKey = "fallback";
    const auto merged = DeploymentSettings::fromFile(partial.fileName(), fallback);
    EXPECT_EQ(merged.testConfigUrl, "http://only-test/");
    EXPECT_EQ(merged.aesKey, "fallback");
    EXPECT_EQ(DeploymentSettings::fromFile(dir.filePath("none.ini"), fallback).aesKey, "fallback");
}

TEST(ServicesConfig, EnvironmentIsReadOnceAndAddressesStartEmpty)
{
    // Both classes keep static state, so the test starts from a reset and a store in memory, apart
    // from the user's preferences.
    ServicesConfig::reset();
    SharedPrefs::useMemoryStore();
    // -1 means the environment has not been read yet; getHomeEnvironment below reads it and takes
    // 0 when the preference is absent.
    EXPECT_EQ(ServicesConfig::environment(), -1);
    EXPECT_TRUE(ServicesConfig::financeApiBaseUrl().isEmpty());
    EXPECT_TRUE(ServicesConfig::tradeSocketHost().isEmpty());
    EXPECT_EQ(ServicesConfig::quoteSocketPort(), 0);
    EXPECT_EQ(ServicesConfig::getHomeEnvironment(), 0) << "absent preference";

    // Without this reset the 0 kept from the read above would be returned instead of 3.
    ServicesConfig::reset();
    SharedPrefs::set("HOME_ENVIRONMENT", 3);
    EXPECT_EQ(ServicesConfig::getHomeEnvironment(), 3);
    SharedPrefs::set("HOME_ENVIRONMENT", 4);
    EXPECT_EQ(ServicesConfig::getHomeEnvironment(), 3) << "kept from the first read";

    EXPECT_EQ(ServicesConfig::baseUrl("http://10.0.0.1", "8080"), "http://10.0.0.1:8080/");
    // Drops the kept 3 and goes back to the starting state for the tests that follow.
    ServicesConfig::reset();
    SharedPrefs::useMemoryStore();
}

} // namespace
