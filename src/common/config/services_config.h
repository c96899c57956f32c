#pragma once
// The server environment and the four server addresses of the running process, taken from
// the services configuration at start-up and read by the HTTP client and both sockets.

#include <QString>

class ServicesConfig
{
public:
    static constexpr int Production = 0;
    static constexpr int Test = 2;
    static constexpr int Development = 4;

    // The environment: the preference "HOME_ENVIRONMENT" (default 0), read at most once.
    static int getHomeEnvironment();
    // -1 until getHomeEnvironment() has run.
    static int environment();

    // Base address (ending in "/") of the configuration server of the chosen environment;
    // values other than 2 and 4 mean production.
    static QString configBaseUrl();

    static QString tradeSocketHost();
    static int tradeSocketPort();
    static QString financeApiBaseUrl(); // "http://host:port/"
    static QString quoteSocketHost();
    static int quoteSocketPort();
    static QString quoteDataApiBaseUrl();

    static void setTradeSocket(const QString &host, int port);
    static void setFinanceApiBaseUrl(const QString &url);
    static void setQuoteSocket(const QString &host, int port);
    static void setQuoteDataApiBaseUrl(const QString &url);
    // The base form of an HTTP entry: address + ":" + port + "/".
    static QString baseUrl(const QString &address, const QString &port);

    // Back to the state at process start (tests).
    static void reset();
};
