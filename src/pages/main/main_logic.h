#pragma once
// Controller of the main window and owner of the session state: the loads of user, account,
// assets, positions, notices, index quotes and option contracts, the live profit and loss,
// page switching, the keyboard shortcut, connectivity and the window size on entry.

#include <QHash>
#include <QSizeF>
#include <QStringList>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "kit/logic.h"
#include "pages/main/main_state.h"
#include "pages/main/rate.h"
#include "services/bean/rep_trade_option.h"
#include "services/bean/stock_order_deal_info.h"

class QKeyEvent;
class YsHqInfo;
class MQSocketManager;
class SocketManager;
struct SplashState;

class MainLogic : public kit::Logic
{
    Q_OBJECT
public:
    static constexpr int kPageCount = 6;
    static constexpr int kMessagePage = 5;
    // Update id of the index quotes in the bottom bar.
    static inline const QString kIndexBarId = QStringLiteral("index_bar");

    // How the window reaches the two sockets; set by whoever owns them.
    struct Sockets
    {
        std::function<void()> disconnectQuotes;
        std::function<void()> closeTrading;
        std::function<void()> reconnectQuotes;
        std::function<void()> reconnectTrading;
        // Quote subscriptions.
        std::function<bool()> quotesConnected;
        std::function<void()> bindAllRoutingKeys;
        std::function<void()> deleteAllPositionRoutingKeys;
        std::function<void(const QStringList &)> addPositionRoutingKey;
        // The trading socket's connection, and a way to hear of either socket coming up,
        // going down or failing an attempt (`changed` runs while `context` lives).
        std::function<bool()> tradingConnected;
        std::function<void(QObject *context, std::function<void()> changed)> watchConnections;
    };
    // The hooks that reach these two managers (the process-wide ones in the terminal).
    static Sockets socketsOf(MQSocketManager *quotes, SocketManager *trading);

    explicit MainLogic(QObject *parent = nullptr);
    ~MainLogic() override;

    MainState &state() { return m_state; }
    // The reference store (instruments, indexes, exchange rates) of the start-up controller.
    SplashState &splashState() { return *m_splashState; }
    void setSplashState(SplashState *store);

    void onInit() override;
    // After the first frame: the window size and the entry reminders.
    void onReady() override;
    void onClose() override;

    void setSockets(Sockets sockets);
    Sockets &sockets() { return m_sockets; }

    // Loads of the session state.
    void initAccountStateValue();
    void initUserInfo();
    void getUserInfo();
    void getStockMarketIndex();
    void getUserTradeInfoList(bool withLoading);
    void getPositionList(int ispush = 0, bool withLoading = false);
    // Whether a holdings reply has a position bought or sold today (its sells are then read
    // from the day's deals), and the value sold today by inner code.
    static bool tradedToday(const QList<StockPositionInfo> &positions);
    static QHash<QString, double> sellsOf(const QList<StockOrderDealInfo> &deals);
    void getMessageList();
    void getOptionList(const RepTradeOption &filter);
    void queryMarketSub();
    void subscribePosition();
    // Replaces the positions by `rows`, each with its value sold today, and recomputes them.
    void applyPositions(const QList<StockPositionInfo> &rows, const QHash<QString, double> &sold,
                        bool withLoading);
    // The refresh button of the trade-account strip.
    void unitAssetRefresh();
    // Single selection over the positions.
    void onPositionClick(const std::shared_ptr<StockPositionInfo> &position);
    // The entry reminders of the periodic review, decided from the stored user.
    void checkAnnualState();
    // The one-click update offered by the periodic review.
    void oneClickUpdate();

    // One live quote: the index bar, the option prices, then the positions it prices.
    void onQuote(const YsHqInfo &quote);
    void updateStockMarketIndex(const YsHqInfo &quote);
    void updateOptionPrice(const YsHqInfo &quote);

    // Live profit and loss.
    void calculationStockInitYK();
    void calculationStockRealTimeYK(const YsHqInfo &quote);
    void dynamicCalculationAssets();
    double calculationTotalStockYK() const;
    double calculationTotalStockMarketValue();
    double calculationTotalWCCash() const;
    // The figures of one position at price `price`, converted with `rates`.
    static void calculatePosition(StockPositionInfo &position, double price,
                                  const kit::OrderedMap<QString, RateInfo> &rates);

    // Rail choice or a jump event.
    void switchTap(int index);
    // The message button of the title bar: shows page 5 and keeps the rail as it is.
    void messageBtnClick();

    // Every key event of the window, before the focused widget sees it; never consumes it.
    void onKey(const QKeyEvent &event);

    // Applies a reachability report: "none" closes the sockets, anything else reconnects them.
    void updateNetwork(const QStringList &results);
    void reConnect();
    void disConnect();
    // Re-reads both sockets' connections for the network button.
    void socketsChanged();

    // Rebuilds the theme-dependent buttons (EventNight) and the translated ones (EventLanguage).
    void changeTheme();
    void changeLanguage();

    // Window size for a primary display of `logical` size and scale factor `scale`.
    static QSizeF windowSizeFor(QSizeF logical, std::optional<double> scale);

    // Bottom-bar order button: the quick-order dialog, unless the account is frozen.
    void order();
    // Rail settings button.
    void setting();
    // A tap on an index quote: the stock page shows that index.
    void onStockDoubleClick(const std::shared_ptr<StockInfo> &stock);

signals:
    // The view should show `page` (the page view follows the controller).
    void pageRequested(int page);
    void settingRequested();
    void quickOrderRequested();
    // onReady: the size the window takes for the primary display.
    void windowSizeChosen(QSizeF size);
    // Entry reminders: the financing contract expires, the periodic review is due, the last
    // review was rejected for `reason`.
    void financeRemindRequested(const QString &expireDate, qint64 applyId);
    void periodicReviewRequested();
    void periodicReviewRejected(const QString &reason);
    // The one-click update succeeded: the review dialog can go.
    void periodicReviewDone();
    // The asset records were reloaded from the server (the HKD funds may have moved).
    void unitAssetsLoaded();
    // The HKD available funds (fycash) took a new value: an asset reply, a position list that
    // holds a new position, or a quote of a held one moved them.
    void fundsChanged();

private:
    void buildRailAndNetworkButtons();
    void jumpTo(int page);
    void startConnectivityWatch();
    void watchSockets();

    void toast(const QString &text);
    // Runs `then` with whether the securities account is logged in (from the database).
    void whenStockLogin(std::function<void(bool)> then);

    MainState m_state;
    // Counts the holdings replies: only the latest one is applied.
    quint64 m_positionLoads = 0;
    // The fycash last announced by fundsChanged (none yet).
    double m_announcedFycash = std::numeric_limits<double>::quiet_NaN();
    Sockets m_sockets;
    // Context of the socket watch; replaced with the sockets.
    std::unique_ptr<QObject> m_socketWatch;
    SplashState *m_splashState = nullptr;
    std::unique_ptr<SplashState> m_ownStore;
};
