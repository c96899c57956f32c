#pragma once
// Controller of the splash screen: runs the start-up sequence (log reset, services
// configuration, language, database, the four reference loads) and owns the app-wide
// reference store that every later screen reads. It stays registered for the whole process.

#include <QTimer>

#include "kit/logic.h"
#include "pages/splash/splash_state.h"

struct RespServicesConfig;

class SplashLogic : public kit::Logic
{
    Q_OBJECT
public:
    // Without any progress for this long, the splash says what is missing and offers a retry.
    static constexpr int kDefaultStallTimeoutMs = 20000;
    // The login window opens only once the credential store has said whether a session token
    // was kept (quick login needs it); a store that stays silent is given this long.
    static constexpr int kDefaultTokenWaitMs = 5000;

    explicit SplashLogic(QObject *parent = nullptr);

    SplashState &state() { return m_state; }
    const SplashState &state() const { return m_state; }

    void onInit() override;

    void getServicesConfig();
    // Records the four server addresses; false (nothing recorded, and the failure shown at once)
    // when a socket entry's port is not a port number.
    bool handleServiceConfig(const RespServicesConfig &config);
    void initApplicationData();
    void getStockData();
    void getMarketData();
    void getRateData();
    void getLoadInitData();
    void gotoMain();

    // Runs again whatever has not succeeded yet: the configuration, or the missing loads.
    void retry();
    // The text shown after a stall; empty while the sequence is running or done.
    QString failure() const { return m_failure; }
    // Whether retrying can help the failure shown (not for a configuration that cannot be
    // deciphered: only another build or the server's operators can mend that).
    bool retryable() const { return m_retryable; }
    bool configurationApplied() const { return m_configApplied; }

    void setStallTimeout(int ms);
    void setTokenWait(int ms) { m_tokenWaitMs = ms; }

signals:
    // The sequence stalled (failure() says where) or resumed.
    void failureChanged();

private:
    // The four reference loads.
    enum Load { StockLoad, MarketLoad, RateLoad, InitLoad, kLoadCount };
    // A load goes out; returns its attempt, which its failure quotes.
    int loadStarted(Load load);
    // The load's attempt `attempt` ended without success. Once no load is on its way and one
    // of them has failed, the user is told at once (the stall timer would only say it later).
    void loadFailed(Load load, int attempt);
    void tellFailedLoads();
    bool loaded(Load load) const;
    void progressMade();
    void installInstrumentLookup();
    void stalled();
    // Says which loads are missing (the stall's and the failed loads' message).
    void showMissingLoads();
    void configFailed(int kind, const QString &text);
    // A configuration that arrived but cannot be used: `entry` holds `value`.
    void configUnusable(const QString &entry, const QString &value);
    void pushLogin();

    SplashState m_state;
    QTimer m_stall;
    QString m_failure;
    bool m_retryable = true;
    bool m_configApplied = false;
    bool m_loginPushed = false;
    bool m_waitingForToken = false;
    int m_tokenWaitMs = kDefaultTokenWaitMs;
    // Per load: its current attempt, and whether that attempt is on its way.
    int m_attempt[kLoadCount] = {};
    bool m_pending[kLoadCount] = {};
};
