#pragma once
// The settings of one deployment: the configuration-server base address of each server
// environment, the key and initialisation vector of the services configuration and the
// address of the broker's periodic information-update web page. They are
// read once from an INI file (QUORVEX_DEPLOYMENT, else deployment.ini beside the program),
// else taken from the build; they are never logged.

#include <QString>

class DeploymentSettings
{
public:
    QString productionConfigUrl; // [config] production=
    QString testConfigUrl; // [config] test=
    QString developmentConfigUrl; // [config] development=
    QString aesKey; // [aes] key=, 32 characters
    QString aesIv; // [aes] iv=, 16 characters
    QString annualUpdateUrl; // [web] annualUpdate=, the periodic information-update page
    QString openAccountUrl; // [web] openAccount=, the open-account web page (none by default)

    // The settings in force: loaded on first use.
    static const DeploymentSettings &current();
    // Replaces the settings in force (tests, the peer).
    static void install(const DeploymentSettings &settings);
    // Forgets the settings in force; the next current() loads them again.
    static void reset();

    // Reads the file the process is told to use; the build's values where none exists.
    static DeploymentSettings load();
    // Reads one INI file; keys it lacks keep the values of `fallback`.
    static DeploymentSettings fromFile(const QString &path, const DeploymentSettings &fallback);
    // The values given to the build.
    static DeploymentSettings builtIn();
    // Writes an INI file that load() reads back. False when it cannot be written.
    bool writeFile(const QString &path) const;

    // Base address of the configuration server of an environment (0 production, 2 test,
    // 4 development; any other value production).
    QString configUrl(int environment) const;
};
