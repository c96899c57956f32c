/*
 * Holds the chosen environment and the server addresses in one process-wide record that setters
 * fill and getters copy out. Until its setter has run, a getter returns an empty text or port 0,
 * so the addresses must be stored before they are read. Access takes no lock.
 */
#include "common/config/services_config.h"

#include "common/config/deployment_settings.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

struct Values
{
    // -1 marks the preference as not yet read; 0 could not, being production.
    int environment = -1;
    QString tradeSocketHost;
    int tradeSocketPort = 0;
    QString financeApiBaseUrl;
    QString quoteSocketHost;
    int quoteSocketPort = 0;
    QString quoteDataApiBaseUrl;
};

Values &values()
{
    static Values v;
    return v;
}

} // namespace

int ServicesConfig::getHomeEnvironment()
{
    // Once a value is held, later changes to the stored preference go unnoticed until reset()
    // restores -1.
    if (values().environment == -1)
        values().environment = SharedPrefs::getInt(QStringLiteral("HOME_ENVIRONMENT"), 0);
    return values().environment;
}

int ServicesConfig::environment() { return values().environment; }

QString ServicesConfig::configBaseUrl()
{
    // Asks getHomeEnvironment(), not environment(), so the preference is read here if need be; an
    // unread -1 would select production.
    return DeploymentSettings::current().configUrl(getHomeEnvironment());
}

QString ServicesConfig::tradeSocketHost() { return values().tradeSocketHost; }

int ServicesConfig::tradeSocketPort() { return values().tradeSocketPort; }

QString ServicesConfig::financeApiBaseUrl() { return values().financeApiBaseUrl; }

QString ServicesConfig::quoteSocketHost() { return values().quoteSocketHost; }

int ServicesConfig::quoteSocketPort() { return values().quoteSocketPort; }

QString ServicesConfig::quoteDataApiBaseUrl() { return values().quoteDataApiBaseUrl; }

void ServicesConfig::setTradeSocket(const QString &host, int port)
{
    values().tradeSocketHost = host;
    values().tradeSocketPort = port;
}

void ServicesConfig::setFinanceApiBaseUrl(const QString &url) { values().financeApiBaseUrl = url; }

void ServicesConfig::setQuoteSocket(const QString &host, int port)
{
    values().quoteSocketHost = host;
    values().quoteSocketPort = port;
}

void ServicesConfig::setQuoteDataApiBaseUrl(const QString &url)
{
    values().quoteDataApiBaseUrl = url;
}

QString ServicesConfig::baseUrl(const QString &address, const QString &port)
{
    // No scheme is added, so address must bring its own; host and 8080 give host:8080/.
    return address + QLatin1Char(':') + port + QLatin1Char('/');
}

void ServicesConfig::reset() { values() = Values(); }
