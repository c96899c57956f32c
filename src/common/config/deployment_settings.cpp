/*
 * Chooses the source of the deployment's settings and keeps one copy of them for the whole
 * process. current() fills that copy on demand, while install() and reset() overwrite or drop it.
 * A file is read key by key over the build's values, and writeFile() uses the same key names that
 * fromFile() looks up.
 */
#include "common/config/deployment_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <optional>

#ifndef QUORVEX_CONFIG_PRODUCTION
// A value given to the build must be a quoted literal, since builtIn() passes it to
// QStringLiteral.
#define QUORVEX_CONFIG_PRODUCTION ""
#endif
#ifndef QUORVEX_CONFIG_TEST
#define QUORVEX_CONFIG_TEST ""
#endif
#ifndef QUORVEX_CONFIG_DEVELOPMENT
#define QUORVEX_CONFIG_DEVELOPMENT ""
#endif
#ifndef QUORVEX_AES_KEY
#define QUORVEX_AES_KEY ""
#endif
#ifndef QUORVEX_AES_IV
#define QUORVEX_AES_IV ""
#endif
#ifndef QUORVEX_ANNUAL_UPDATE_URL
#define QUORVEX_ANNUAL_UPDATE_URL ""
#endif

namespace {

// A function-local static exists by its first use, even from another static's initialiser. While
// it holds no value, load() is still due.
std::optional<DeploymentSettings> &installed()
{
    static std::optional<DeploymentSettings> settings;
    return settings;
}

// QSettings splits unquoted values at commas; a setting is always one text.
QString readText(const QSettings &ini, const QString &key, const QString &fallback)
{
    // Only an absent key falls back; a key with nothing after its equals sign gives an empty text
    // that overrides the fallback.
    if (!ini.contains(key))
        return fallback;
    const QVariant value = ini.value(key);
    // An unquoted a,b arrives as a list of a and b and is joined to a,b again.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString().trimmed();
}

} // namespace

const DeploymentSettings &DeploymentSettings::current()
{
    if (!installed())
        installed() = load();
    // The reference points into the shared copy: install() changes what it shows, and reset() ends
    // its validity.
    return *installed();
}

void DeploymentSettings::install(const DeploymentSettings &settings) { installed() = settings; }

void DeploymentSettings::reset() { installed().reset(); }

DeploymentSettings DeploymentSettings::builtIn()
{
    DeploymentSettings s;
    s.productionConfigUrl = QStringLiteral(QUORVEX_CONFIG_PRODUCTION);
    s.testConfigUrl = QStringLiteral(QUORVEX_CONFIG_TEST);
    s.developmentConfigUrl = QStringLiteral(QUORVEX_CONFIG_DEVELOPMENT);
    s.aesKey = QStringLiteral(QUORVEX_AES_KEY);
    s.aesIv = QStringLiteral(QUORVEX_AES_IV);
    s.annualUpdateUrl = QStringLiteral(QUORVEX_ANNUAL_UPDATE_URL);
    return s;
}

DeploymentSettings DeploymentSettings::load()
{
    const DeploymentSettings fallback = builtIn();
    const QString fromEnv = qEnvironmentVariable("QUORVEX_DEPLOYMENT");
    // A set variable is final: if its file cannot be read, the build's values apply and
    // deployment.ini is not tried.
    if (!fromEnv.isEmpty())
        return fromFile(fromEnv, fallback);
    // applicationDirPath() needs an existing QCoreApplication, so a first load that gets this far
    // has to come after its construction.
    const QString beside
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("deployment.ini"));
    if (QFileInfo::exists(beside))
        return fromFile(beside, fallback);
    return fallback;
}

DeploymentSettings DeploymentSettings::fromFile(const QString &path,
                                                const DeploymentSettings &fallback)
{
    if (!QFileInfo(path).isReadable())
        return fallback;
    const QSettings ini(path, QSettings::IniFormat);
    DeploymentSettings s;
    s.productionConfigUrl
        = readText(ini, QStringLiteral("config/production"), fallback.productionConfigUrl);
    s.testConfigUrl = readText(ini, QStringLiteral("config/test"), fallback.testConfigUrl);
    s.developmentConfigUrl
        = readText(ini, QStringLiteral("config/development"), fallback.developmentConfigUrl);
    s.aesKey = readText(ini, QStringLiteral("aes/key"), fallback.aesKey);
    s.aesIv = readText(ini, QStringLiteral("aes/iv"), fallback.aesIv);
    s.annualUpdateUrl = readText(ini, QStringLiteral("web/annualUpdate"), fallback.annualUpdateUrl);
    s.openAccountUrl = readText(ini, QStringLiteral("web/openAccount"), fallback.openAccountUrl);
    return s;
}

bool DeploymentSettings::writeFile(const QString &path) const
{
    QSettings ini(path, QSettings::IniFormat);
    // Drops the keys of an earlier file at this path, so a web address skipped below does not
    // linger from it.
    ini.clear();
    ini.setValue(QStringLiteral("config/production"), productionConfigUrl);
    ini.setValue(QStringLiteral("config/test"), testConfigUrl);
    ini.setValue(QStringLiteral("config/development"), developmentConfigUrl);
    ini.setValue(QStringLiteral("aes/key"), aesKey);
    ini.setValue(QStringLiteral("aes/iv"), aesIv);
    // An empty address leaves the build's value in force when the file is read back.
    if (!annualUpdateUrl.isEmpty())
        ini.setValue(QStringLiteral("web/annualUpdate"), annualUpdateUrl);
    if (!openAccountUrl.isEmpty())
        ini.setValue(QStringLiteral("web/openAccount"), openAccountUrl);
    // QSettings writes lazily; sync() forces the write now, so that status() can report its
    // outcome.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

QString DeploymentSettings::configUrl(int environment) const
{
    // The case numbers are ServicesConfig::Test and ServicesConfig::Development and must stay
    // equal to them.
    switch (environment) {
    case 2:
        return testConfigUrl;
    case 4:
        return developmentConfigUrl;
    default:
        return productionConfigUrl;
    }
}
