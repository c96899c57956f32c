/*
 * Holds the state behind the main window and keeps it current. onInit starts the loads and
 * subscribes to the event bus; the handlers write m_state and then call update with the ids of the
 * parts to redraw. A quote goes through onQuote to the indexes, the options and the matching
 * position, and a repriced position leads to new account totals in dynamicCalculationAssets. The
 * sockets are reached through a replaceable table of functions, and network changes close or
 * reopen them. Replies come later, so callbacks test a guarded pointer before they touch the
 * controller.
 */
#include "pages/main/main_logic.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QNetworkInformation>
#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QScreen>

#include "common/color/qx_color_config.h"
#include "common/image/qx_theme_image.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/splash/splash_logic.h"
#include "services/api/login_api.h"
#include "services/api/market_api.h"
#include "services/api/message_api.h"
#include "services/api/mine_api.h"
#include "services/api/trade_info_api.h"
#include "services/api/trade_option_api.h"
#include "services/bean/quote_bounds.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/database/db_manager.h"
#include "utils/common/app_tool.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translate.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "widgets/pop_toast_manager.h"

MainLogic::MainLogic(QObject *parent)
    : kit::Logic(parent)
{
    m_sockets = socketsOf(MQSocketManager::instance(), SocketManager::instance());
    // Index records and exchange rates are read through m_splashState. It borrows the start-up
    // controller's state when one is registered; otherwise setSplashState(nullptr) points it at an
    // empty store, so it is set in both cases.
    if (auto *splash = kit::Registry::instance().find<SplashLogic>())
        m_splashState = &splash->state();
    else
        setSplashState(nullptr);
    buildRailAndNetworkButtons();
    const QxColorConfig colors;
    const QxThemeImage &images = QxThemeImage::instance();
    m_state.orderBtn.title = tr_("下单");
    m_state.orderBtn.color = colors.color09;
    m_state.orderBtn.value = QStringLiteral("order");
    m_state.orderBtn.image = QStringLiteral("assets/images/btn_icon_order.png");
    m_state.orderBtn.imageWidth = 16;
    m_state.messageBtn.title = tr_("消息");
    m_state.messageBtn.image = images.configImage(QStringLiteral("nav_icon_news"));
    m_state.messageBtn.selectedImage = images.configImage(QStringLiteral("nav_icon_news_selected"));
    m_state.messageBtn.hoverImage = images.configImage(QStringLiteral("nav_icon_news_hover"));
    m_state.messageBtn.selectedHoverImage
        = images.configImage(QStringLiteral("nav_icon_news_selected"));
    m_state.messageBtn.imageWidth = 20;
}

MainLogic::Sockets MainLogic::socketsOf(MQSocketManager *quotes, SocketManager *trading)
{
    // The functions hold the plain manager pointers without owning them, so both managers must
    // outlive the table. A table given to setSockets may leave entries empty, because the callers
    // test an entry before they use it.
    Sockets s;
    s.disconnectQuotes = [quotes] { quotes->disconnect(); };
    s.closeTrading = [trading] { trading->closeSocket(); };
    s.reconnectQuotes = [quotes] { quotes->reconnect(); };
    s.reconnectTrading = [trading] { trading->reconnect(); };
    s.quotesConnected = [quotes] { return quotes->status() == ConnectStatusEnum::connect; };
    s.bindAllRoutingKeys = [quotes] { quotes->bindAllRoutingKeys(); };
    s.deleteAllPositionRoutingKeys = [quotes] { quotes->deleteAllPositionRoutingKeys(); };
    s.addPositionRoutingKey
        = [quotes](const QStringList &codes) { quotes->addPositionRoutingKey(codes); };
    s.tradingConnected = [trading] { return trading->isConnected(); };
    // Both connections are tied to the context object: destroying it ends them, which is how
    // watchSockets and onClose stop watching.
    s.watchConnections = [quotes, trading](QObject *context, std::function<void()> changed) {
        QObject::connect(quotes, &MQSocketManager::connectionChanged, context, changed);
        QObject::connect(trading, &SocketManager::connectionChanged, context, changed);
    };
    return s;
}

void MainLogic::setSockets(Sockets sockets)
{
    m_sockets = std::move(sockets);
    // Before onInit there is no watch to move. After it, the watch has to be set up again, or
    // changes of the new sockets would go unnoticed.
    if (m_socketWatch)
        watchSockets();
}

void MainLogic::watchSockets()
{
    // Assigning a new context destroys the old one and with it the connections to the former
    // sockets.
    m_socketWatch = std::make_unique<QObject>();
    if (m_sockets.watchConnections)
        m_sockets.watchConnections(m_socketWatch.get(), [this] { socketsChanged(); });
}

void MainLogic::socketsChanged()
{
    // Both sockets must be connected to count as up, and a missing function counts as connected.
    // With quotes connected and trading not, up is false, and down is true as long as
    // m_state.reconnect is set.
    const bool up = (!m_sockets.quotesConnected || m_sockets.quotesConnected())
        && (!m_sockets.tradingConnected || m_sockets.tradingConnected());
    const bool down = m_state.reconnect && !up;
    // Signals that do not alter the combined result end here, so the network button is not redrawn
    // for them.
    if (down == m_state.socketsDown)
        return;
    m_state.socketsDown = down;
    update({ QStringLiteral("network") });
}

void MainLogic::buildRailAndNetworkButtons()
{
    // Titles and image paths are stored as finished values, so a new language or theme means
    // building the buttons again. The selected page is kept in m_state.selectedIndex, which this
    // leaves alone.
    const QxColorConfig colors;
    const QxThemeImage &images = QxThemeImage::instance();
    static const char *titles[] = { "行情", "自选", "个股", "交易", "我的" };
    static const char *icons[]
        = { "nav_icon_quotation", "nav_icon_optional", "nav_icon_individualstocks",
            "nav_icon_transaction", "nav_icon_my" };
    m_state.itemList.clear();
    for (int i = 0; i < 5; ++i) {
        BtnInfo item;
        item.title = tr_(titles[i]);
        item.image = images.configImage(QString::fromLatin1(icons[i]));
        // The selected image differs from the plain one by a suffix: "nav_icon_my" becomes
        // "nav_icon_my_selected" before the theme lookup.
        item.selectedImage
            = images.configImage(QString::fromLatin1(icons[i]) + QStringLiteral("_selected"));
        item.imageWidth = 30;
        m_state.itemList.append(item);
    }
    BtnInfo connected;
    connected.title = tr_("已连接");
    connected.color = colors.color11;
    connected.value = QStringLiteral("networkConnected");
    connected.image = QStringLiteral("assets/images/btn_icon_network_connected.png");
    connected.imageWidth = 16;
    // The error button starts as a copy so that it keeps the colour and image width; only title,
    // value and image differ.
    BtnInfo error = connected;
    error.title = tr_("网络异常");
    error.value = QStringLiteral("networkError");
    error.image = QStringLiteral("assets/images/btn_icon_network_error.png");
    m_state.networkConnectedBtn = connected;
    m_state.networkErrorBtn = error;
}

void MainLogic::changeTheme()
{
    buildRailAndNetworkButtons();
    update();
}

void MainLogic::changeLanguage()
{
    buildRailAndNetworkButtons();
    m_state.orderBtn.title = tr_("下单");
    update();
    // The server words a position's side in the language of the request: asked again, the
    // positions tab reads the new language without waiting for the next login.
    getPositionList(0, false);
}

MainLogic::~MainLogic() = default;

void MainLogic::setSplashState(SplashState *store)
{
    // A given store is borrowed and must stay alive while it is in use here. Null selects the
    // controller's own store, which is made once and then reused.
    if (store) {
        m_splashState = store;
        return;
    }
    // No start-up controller (a controller made on its own): an empty store of its own.
    if (!m_ownStore)
        m_ownStore = std::make_unique<SplashState>();
    m_splashState = m_ownStore.get();
}

void MainLogic::onInit()
{
    SharedPrefs::set(PrefKeys::isRunning, true);
    // Has to be set before startConnectivityWatch. Its first report reaches reConnect, which
    // returns early while this is true, so the sockets are not restarted at once; a first report
    // of no network still gets past the test in disConnect.
    m_state.reconnect = true;
    // Until a socket reports, the sockets the login started count as coming up.
    watchSockets();
    startConnectivityWatch();
    initAccountStateValue();
    initUserInfo();
    getStockMarketIndex();
    getUserTradeInfoList(false);
    getPositionList();
    getMessageList();
    queryMarketSub();
    // The subscriptions made from here on last until onClose cancels them.
    listen<EventMarket>(eventbus(), [this](const EventMarket &e) {
        if (e.info)
            onQuote(*e.info);
    });
    listen<EventJumpPageView>(eventbus(),
                              [this](const EventJumpPageView &e) { switchTap(e.page); });
    listen<EventAssetRefresh>(eventbus(),
                              [this](const EventAssetRefresh &) { getUserTradeInfoList(false); });
    // The event itself lights the dot; the message list is not asked for again.
    listen<EventMessageRefresh>(eventbus(), [this](const EventMessageRefresh &) {
        m_state.showMessageDot = true;
        update({ QStringLiteral("message_btn") });
    });
    listen<EventNight>(eventbus(), [this](const EventNight &) { changeTheme(); });
    listen<EventLanguage>(eventbus(), [this](const EventLanguage &) { changeLanguage(); });
}

void MainLogic::onReady()
{
    QSizeF size;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) {
        qWarning("main window: no primary display; using the default size");
        // Without a scale windowSizeFor falls back to 1366 by 800.
        size = windowSizeFor({}, std::nullopt);
    } else {
        size = windowSizeFor(screen->size(), screen->devicePixelRatio());
    }
    emit windowSizeChosen(size);

    // The stored account is delivered through a callback, possibly after this controller is gone,
    // so the callback keeps a guarded pointer instead of a plain this.
    QPointer<MainLogic> self(this);
    DBManager::onGui(
        DBManager::getInstance()->getTradeAccount(DBManager::kSecuritiesAccount), this,
        [self](const DBUserTradeAccount &account) {
            // A reminder without its contract's date or id has nothing to show or stop.
            if (self && account.expireRemind == 1 && account.expireDate && account.applyId)
                emit self->financeRemindRequested(*account.expireDate, *account.applyId);
        });
    checkAnnualState();
}

void MainLogic::onClose()
{
    cancelSubscriptions();
    // Destroying the context ends the socket connections, so a late change no longer reaches
    // socketsChanged.
    m_socketWatch.reset();
    // The network object is shared by the whole application and lives on, so the connection to
    // this controller has to be cut here. The null arguments stand for every signal and every
    // slot.
    if (auto *info = QNetworkInformation::instance())
        QObject::disconnect(info, nullptr, this, nullptr);
}

void MainLogic::toast(const QString &text)
{
    // Without an overlay the text is dropped.
    if (auto *overlay = kit::Overlay::instance())
        overlay->toast(text);
}

void MainLogic::whenStockLogin(std::function<void(bool)> then)
{
    // The answer comes through a callback and not as a return value, so callers put their work
    // inside it and test there both that the controller still exists and that the login holds.
    DBManager::onGui(DBManager::getInstance()->isStockLogin(), this, std::move(then));
}

void MainLogic::initAccountStateValue()
{
    QPointer<MainLogic> self(this);
    DBManager::onGui(
        DBManager::getInstance()->getTradeAccount(DBManager::kSecuritiesAccount), this,
        [self](const DBUserTradeAccount &account) {
            if (!self)
                return;
            // An empty account or status 0 gives loginType 0, status 1 gives 2, and another
            // status, such as 2, gives 1. unitAssetRefresh goes on only for 2.
            const bool enabled = !account.isEmpty() && account.status != 0;
            const bool loggedIn = !account.isEmpty() && account.status == 1;
            self->m_state.loginType = !enabled ? 0 : (loggedIn ? 2 : 1);
            self->update({ QStringLiteral("UserAccount"), QStringLiteral("UnitAsset") });
        });
}

void MainLogic::initUserInfo()
{
    QPointer<MainLogic> self(this);
    DBManager *db = DBManager::getInstance();
    // This read and the one below do not wait for each other: each fills its own field and
    // refreshes the account part when it is done.
    DBManager::onGui(db->getUser(), this, [self](const DBUser &user) {
        if (!self)
            return;
        self->m_state.user = user;
        // A stored user without the field counts as an individual.
        self->m_state.organUserType = int(user.organUserType.value_or(0));
        self->update({ QStringLiteral("UserAccount") });
    });
    DBManager::onGui(db->getTradeAccount(DBManager::kSecuritiesAccount), this,
                     [self](const DBUserTradeAccount &account) {
                         if (!self)
                             return;
                         self->m_state.tradeAccount = account;
                         self->update({ QStringLiteral("UserAccount") });
                     });
}

void MainLogic::getUserInfo()
{
    QPointer<MainLogic> self(this);
    LoginApi::getUserInfo(false, [self](const RespEmailLogin &reply) {
        if (!self)
            return;
        // The reply goes to the database first and initUserInfo then reads it back, so the state
        // shows what was stored and gets the same defaults as at start-up.
        DBManager::onGui(DBManager::getInstance()->saveUser(reply), self.data(), [self](int) {
            if (self)
                self->initUserInfo();
        });
    });
}

void MainLogic::getStockMarketIndex()
{
    QPointer<MainLogic> self(this);
    MarketApi::getStockMarketIndex([self](const RespStockMarketIndex &reply) {
        if (!self)
            return;
        MainState &state = self->m_state;
        // The list is rebuilt from the reply and keeps the reply's order; an index absent from it
        // disappears.
        state.indexInfos.clear();
        for (const IndexInfo &index : reply.data.indexInfos) {
            const std::shared_ptr<StockInfo> stock
                = self->m_splashState->stockIndexListMaps.value(index.code);
            if (!stock)
                continue; // an index the reference store does not know is left out
            // The record is shared with the reference store, not copied, so these figures are seen
            // by whoever else holds the same record.
            stock->riseNum = index.changeValue;
            stock->risePercent = index.changeRate;
            stock->lastPrice = index.lastPrice;
            state.indexInfos.append(stock);
        }
        self->update({ kIndexBarId });
    });
}

void MainLogic::getUserTradeInfoList(bool withLoading)
{
    QPointer<MainLogic> self(this);
    whenStockLogin([self, withLoading](bool loggedIn) {
        if (!self || !loggedIn)
            return;
        TradeInfoApi::getTradeInfo(
            [self](const RespUnitAsset &reply) {
                if (!self)
                    return;
                MainState &state = self->m_state;
                // Cleared first so that a reply without a CNH row leaves no old one behind. The
                // HKD asset is replaced only when the reply has a row for it.
                state.cnhUnitAsset.reset();
                for (const UnitAssetInfo &asset : reply.data) {
                    if (asset.currency == QLatin1String("HKD"))
                        state.hkdUnitAsset = std::make_shared<UnitAssetInfo>(asset);
                    else if (asset.currency == QLatin1String("CNH"))
                        state.cnhUnitAsset = std::make_shared<UnitAssetInfo>(asset);
                }
                // The new HKD row brings the server's totals; they are computed again from the
                // held positions before anything is redrawn.
                self->dynamicCalculationAssets();
                self->update({ QStringLiteral("UnitAsset") });
                emit self->unitAssetsLoaded();
            },
            withLoading);
    });
}

void MainLogic::getPositionList(int ispush, bool withLoading)
{
    QPointer<MainLogic> self(this);
    whenStockLogin([self, ispush, withLoading](bool loggedIn) {
        if (!self || !loggedIn)
            return;
        // Loading takes one or two requests: the positions, and then the day's deals if
        // tradedToday finds a trade. The rows are applied only once the deals have arrived or
        // failed.
        TradeInfoApi::getTradePositionList(
            [self, withLoading](const RespStockPositionList &reply) {
                if (!self)
                    return;
                // Numbers the replies so that a slow second request cannot overwrite newer rows.
                // If load 4 still waits for its deals when load 5 arrives, the counter is 5 and
                // the result of load 4 is dropped.
                const quint64 load = ++self->m_positionLoads;
                if (!tradedToday(reply.data)) {
                    // With no trade today there can be no sells, so the second request is spared.
                    self->applyPositions(reply.data, {}, withLoading);
                    return;
                }
                // A position bought or sold today: its sells are only in the day's deals.
                TradeInfoApi::getOrderDealList(
                    ReqStockOrderDealList {},
                    [self, load, reply, withLoading](const RespStockOrderDealList &deals) {
                        if (self && load == self->m_positionLoads)
                            self->applyPositions(reply.data, sellsOf(deals.data), withLoading);
                    },
                    [self, load, reply, withLoading](const BaseResponse &) {
                        // Without the deals, today's figure counts the buys only.
                        qWarning("positions: the deals of the day could not be read");
                        if (self && load == self->m_positionLoads)
                            self->applyPositions(reply.data, {}, withLoading);
                    },
                    false);
            },
            ispush,
            [self](const BaseResponse &failure) {
                if (self)
                    self->toast(failure.msg);
            },
            withLoading);
    });
}

bool MainLogic::tradedToday(const QList<StockPositionInfo> &positions)
{
    // Without a buy today, a quantity that differs from the day's start comes from a sell.
    return std::any_of(positions.begin(), positions.end(), [](const StockPositionInfo &p) {
        // Starting at 500 and holding 300 with no buy means 200 were sold. Buying 200 and selling
        // 200 leaves the quantity as it was, but the buy value is then not 0, so this is noticed
        // as well.
        return p.todaybuyvalue != 0 || p.holdCount != p.beginCount;
    });
}

QHash<QString, double> MainLogic::sellsOf(const QList<StockOrderDealInfo> &deals)
{
    QHash<QString, double> sold;
    for (const StockOrderDealInfo &deal : deals) {
        // Several deals of one code add up, starting from 0: 200 at 10.5 and 100 at 11 give 2100 +
        // 1100 = 3200. Deals with another flag are passed over.
        if (deal.tradeFlag == 2)
            sold[deal.innerCode] += deal.tradePrice * double(deal.tradeNums);
    }
    return sold;
}

void MainLogic::applyPositions(const QList<StockPositionInfo> &rows,
                               const QHash<QString, double> &sold, bool withLoading)
{
    m_state.positionList.clear();
    for (const StockPositionInfo &row : rows) {
        auto position = std::make_shared<StockPositionInfo>(row);
        // A code without sells yields 0, which leaves today's profit unchanged.
        position->todaySellValue = sold.value(row.innerCode);
        m_state.positionList.insertIfAbsent(row.innerCode, position);
    }
    eventbus().fire(EventPositionRefreshOver {});
    // The quotes to follow are taken from the new list, so it must be filled before this call.
    subscribePosition();
    // Replaces the server's profit figures by local ones for the rows that have a usable price.
    calculationStockInitYK();
    // Only a load with the indicator says that there is nothing; a silent refresh of an empty
    // account shows no toast.
    if (rows.isEmpty() && withLoading)
        toast(tr_("暂无数据"));
    // Needed for an empty list too: calculationStockInitYK returns early then and redraws nothing.
    update({ QStringLiteral("UnitAsset") });
}

void MainLogic::getMessageList()
{
    QPointer<MainLogic> self(this);
    whenStockLogin([self](bool loggedIn) {
        if (!self || !loggedIn)
            return;
        MessageApi::getMessageList(
            ReqMessage { 0, 1, 2 },
            [self](const RespMessage &reply) {
                if (!self)
                    return;
                // Any message in the reply lights the dot, and an empty reply puts it out.
                self->m_state.showMessageDot = !reply.data.isEmpty();
                self->update({ QStringLiteral("message_btn") });
            },
            [self](const BaseResponse &failure) {
                if (self)
                    self->toast(failure.msg);
            });
    });
}

void MainLogic::getOptionList(const RepTradeOption &filter)
{
    QPointer<MainLogic> self(this);
    whenStockLogin([self, filter](bool loggedIn) {
        if (!self || !loggedIn)
            return;
        TradeOptionApi::getOptionList(
            filter,
            [self](const QList<TradeOptionModel> &list) {
                if (!self)
                    return;
                self->m_state.optionList = list;
                // Counts loads, not differences: it goes up even if the new list equals the old
                // one, while a price change from a quote leaves it alone.
                ++self->m_state.optionListLoads;
                if (list.isEmpty())
                    self->toast(tr_("暂无数据"));
                self->update({ QStringLiteral("OptionList") });
            },
            [self](const BaseResponse &failure) {
                if (self)
                    self->toast(failure.msg);
            });
    });
}

void MainLogic::queryMarketSub()
{
    QPointer<MainLogic> self(this);
    // Called at the end of all three outcomes below, each time after isDelayMarket has been
    // written, so the preference is current when the keys are bound.
    const auto bind = [self] {
        if (self && self->m_sockets.bindAllRoutingKeys)
            self->m_sockets.bindAllRoutingKeys();
    };
    whenStockLogin([self, bind](bool loggedIn) {
        if (!self)
            return;
        if (!loggedIn) {
            // Without a login the server is not asked and the market counts as delayed.
            SharedPrefs::set(PrefKeys::isDelayMarket, true);
            bind();
            return;
        }
        MarketApi::queryMarketSub(
            [bind](const RespSubStockMarket &reply) {
                // Only 2 and 3 count as real time; a reply with 1, for example, stores
                // isDelayMarket as true.
                const bool realTime = reply.data.open == 2 || reply.data.open == 3;
                SharedPrefs::set(PrefKeys::isDelayMarket, !realTime);
                bind();
            },
            [bind](const BaseResponse &) {
                SharedPrefs::set(PrefKeys::isDelayMarket, true);
                bind();
            });
    });
}

void MainLogic::subscribePosition()
{
    if (!m_sockets.quotesConnected || !m_sockets.quotesConnected())
        return; // the quote socket binds its lists again by itself when it connects
    // The old keys go first: removing them after the new ones were added would take those away
    // too. It also ends the quotes of positions no longer held.
    if (m_sockets.deleteAllPositionRoutingKeys)
        m_sockets.deleteAllPositionRoutingKeys();
    if (m_sockets.addPositionRoutingKey)
        m_sockets.addPositionRoutingKey(m_state.positionList.keys());
}

void MainLogic::unitAssetRefresh()
{
    // Only the logged-in state set by initAccountStateValue passes; in the other states the
    // refresh does nothing.
    if (m_state.loginType != 2)
        return;
    getUserTradeInfoList(true);
    getUserInfo();
}

void MainLogic::onPositionClick(const std::shared_ptr<StockPositionInfo> &position)
{
    // At most one position is selected, so the search ends at the first hit. The old mark is
    // cleared before the new one is set, so a click on the selected position leaves it selected. A
    // null position just clears the mark.
    for (const auto &[code, held] : m_state.positionList) {
        if (held->isSelected) {
            held->isSelected = false;
            break;
        }
    }
    if (position)
        position->isSelected = true;
    update({ QStringLiteral("trade_position_list") });
}

void MainLogic::checkAnnualState()
{
    QPointer<MainLogic> self(this);
    whenStockLogin([self](bool loggedIn) {
        if (!self || !loggedIn)
            return;
        DBManager::onGui(
            DBManager::getInstance()->getUser(), self.data(), [self](const DBUser &user) {
                if (!self)
                    return;
                // A user without a stored state counts as 0, which asks for nothing. State 1
                // requests the review, and state 2 reports the rejection with its remark, or with
                // an empty text if none is stored.
                const qint64 annualState = user.annualState.value_or(0);
                if (annualState == 1)
                    emit self->periodicReviewRequested();
                else if (annualState == 2)
                    emit self->periodicReviewRejected(user.annualMark.value_or(QString()));
            });
    });
}

void MainLogic::oneClickUpdate()
{
    QPointer<MainLogic> self(this);
    MineApi::oneClickUpdate(
        [self](const BaseResponse &) {
            if (!self)
                return;
            emit self->periodicReviewDone();
            // checkAnnualState reads the stored user, so the user is fetched and saved again to
            // let a later check see the server's new state.
            self->getUserInfo();
            self->toast(tr_("提交更新成功"));
        },
        [self](const BaseResponse &failure) {
            if (self)
                self->toast(failure.msg);
        });
}

void MainLogic::onQuote(const YsHqInfo &quote)
{
    // The quote is offered to all three, and each ignores it when its code matches none of the
    // entries it keeps.
    updateStockMarketIndex(quote);
    updateOptionPrice(quote);
    calculationStockRealTimeYK(quote);
}

void MainLogic::updateStockMarketIndex(const YsHqInfo &quote)
{
    // A quote without a level leaves the index as it stood. An index's level is above zero: a
    // figure no index can have (0 among them) is held as unknown.
    if (!quote.has_qlastprice())
        return;
    const QString code = QString::fromStdString(quote.contractno1());
    const double last = quote_bounds::tradeLevel(quote.qlastprice());
    for (const std::shared_ptr<StockInfo> &index : m_state.indexInfos) {
        // Change and rate are taken only along with a new level; a quote that repeats the level
        // alters nothing and causes no redraw.
        if (index->innerCode != code || index->lastPrice == last)
            continue;
        index->lastPrice = last;
        // A quote may leave out the rate or the change; the earlier figure then stays instead of
        // becoming 0.
        if (quote.has_qchangerate())
            index->risePercent = quote_bounds::price(quote.qchangerate());
        if (quote.has_qchangevalue())
            index->riseNum = quote_bounds::price(quote.qchangevalue());
        update({ kIndexBarId });
    }
}

void MainLogic::updateOptionPrice(const YsHqInfo &quote)
{
    if (m_state.optionList.isEmpty() || !quote.has_qlastprice())
        return;
    const QString code = QString::fromStdString(quote.contractno1());
    // The loop goes on after a hit because several options of the list can have the same inner
    // code.
    for (TradeOptionModel &option : m_state.optionList) {
        if (option.innerCode != code)
            continue;
        option.price = quote_bounds::tradeLevel(quote.qlastprice());
        update({ QStringLiteral("OptionList") });
    }
}

// Works out all profit figures of one position at price p. Take a long one with 300 held, 200 at
// the day's start, average price 10, previous close 11 and 100 bought today for 1150. At 12 it
// gives holdYk 600, totalValue 3600, ykRatio 20 and todayYk 3600 - 2200 - 1150 = 250: 200 on the
// old shares and 50 on the new.
void MainLogic::calculatePosition(StockPositionInfo &position, double p,
                                  const kit::OrderedMap<QString, RateInfo> &rates)
{
    // A short position gains when the price falls: every profit figure carries the side's
    // sign, so the row, its colours, the ratio and the account total agree.
    const double s = position.openType == 1 ? 1.0 : -1.0;
    const double holdCount = double(position.holdCount);
    // For a short of 100 at an average of 10 and a price of 8 the bracket is -200, and the sign
    // turns it into a gain of 200.
    position.holdYk = s * ((p - position.avgPrice) * holdCount);
    position.totalValue = p * holdCount;
    position.ykRatio = ((s * (p - position.avgPrice)) / position.avgPrice) * 100;
    // Today: the change in the position's value since the previous close (a short's value is
    // negative), less the cash paid for today's buys, plus the cash received for today's sells
    // (a sell turns shares into cash, not into a loss).
    position.todayYk = s * (position.totalValue - position.lastprice * double(position.beginCount))
        - position.todaybuyvalue + position.todaySellValue;
    // The conversion rate depends on the side: a long position uses the sell rate, a short one the
    // buy rate.
    const double r
        = s == 1.0 ? getSellRate(position.type, rates) : getBuyRate(position.type, rates);
    // hkdTotalValue is the base the converted value is compared with and is not changed here. At
    // price 12, rate 1.1, 100 held and a base of 1000, a long gains 1320 - 1000 = 320 and a short
    // loses 320.
    position.hkdYk = s * ((p * r) * holdCount - position.hkdTotalValue);
    // Carries no sign, so a short position adds to the total market value just as a long one does.
    position.hkdValue = position.totalValue * r;
}

void MainLogic::calculationStockInitYK()
{
    if (m_state.positionList.isEmpty())
        return;
    for (const auto &[code, position] : m_state.positionList) {
        // No price yet (0), or one no instrument can have: the server's figures stay.
        if (!quote_bounds::isTradeLevel(position->currentPrice))
            continue;
        calculatePosition(*position, position->currentPrice, m_splashState->rateMaps);
    }
    // Once after the loop is enough, as the totals are summed over the whole list.
    dynamicCalculationAssets();
    update({ QStringLiteral("UnitAsset"), QStringLiteral("trade_position_list") });
}

void MainLogic::calculationStockRealTimeYK(const YsHqInfo &quote)
{
    if (m_state.positionList.isEmpty())
        return;
    // Positions are filed by inner code: a quote touches at most one of them.
    const std::shared_ptr<StockPositionInfo> *found
        = m_state.positionList.find(QString::fromStdString(quote.contractno1()));
    // An unknown code gives no entry, so quotes for instruments that are not held end here.
    if (!found || !*found)
        return;
    StockPositionInfo &position = **found;
    // A price no instrument can have or none (quote_bounds.h: 0, or a quote without a last
    // price) is unknown: the position keeps its last good price, and nothing is computed from
    // the unknown one.
    if (!quote_bounds::isTradeLevel(quote.qlastprice()))
        return;
    // The new and the stored price go through the same conversion before they are compared, so a
    // difference that it removes starts no recalculation.
    const double quoted = AppTool::doubleToDouble(3, quote.qlastprice());
    if (AppTool::doubleToDouble(3, position.currentPrice) == quoted)
        return;
    position.currentPrice = quoted;
    calculatePosition(position, quoted, m_splashState->rateMaps);
    dynamicCalculationAssets();
    update({ QStringLiteral("UnitAsset"), QStringLiteral("trade_position_list") });
}

double MainLogic::calculationTotalStockYK() const
{
    // A position without a usable price still counts, with the hkdYk it already has.
    double sum = 0;
    for (const auto &[code, position] : m_state.positionList)
        sum += position->hkdYk;
    return sum;
}

// Besides returning the sum it writes totalValuecy, the part that belongs to stock types 4 and 5.
// That part is also contained in the returned sum.
double MainLogic::calculationTotalStockMarketValue()
{
    double sum = 0;
    double other = 0;
    for (const auto &[code, position] : m_state.positionList) {
        sum += position->hkdValue;
        if (position->stockType == 4 || position->stockType == 5)
            other += position->hkdValue;
    }
    if (m_state.hkdUnitAsset)
        m_state.hkdUnitAsset->totalValuecy = other;
    return sum;
}

double MainLogic::calculationTotalWCCash() const
{
    // Each position counts by its own margin rate: values of 10000 at 0.3 and 5000 at 0.5 give
    // 3000 + 2500 = 5500.
    double sum = 0;
    for (const auto &[code, position] : m_state.positionList)
        sum += position->hkdValue * position->marginRate;
    return sum;
}

void MainLogic::dynamicCalculationAssets()
{
    // Positions and assets load independently. If the positions come first this does nothing, and
    // getUserTradeInfoList calls it again once the asset is there.
    if (!m_state.hkdUnitAsset)
        return;
    const double y = calculationTotalStockYK();
    const double v = calculationTotalStockMarketValue();
    const double w = calculationTotalWCCash();
    UnitAssetInfo &a = *m_state.hkdUnitAsset;
    a.holdyk = y;
    a.totalValue = v;
    // This and currentCash come first because the figures below build on them. With w 3000, wtbzj
    // 200, realcash 10000, y 500 and frozencash 1000, wccash is 3200, currentCash is 9500 and
    // fycash is 6300.
    a.wccash = w + a.wtbzj;
    a.currentCash = (a.realcash + y) - a.frozencash;
    a.fycash = a.currentCash - a.wccash;
    a.riskRate = a.wccash / a.currentCash;
    // Frozen cash was subtracted in currentCash and is added back, so freezing money is not a
    // loss; deposits are taken out and withdrawals put back. With currentCash 9500, lastdaycash
    // 9000, 1000 frozen on both days and no transfers, the result is 500.
    a.todayyk = a.currentCash - a.lastdaycash - a.todayDeposit + a.todayWithdrawal + a.frozencash
        - a.lastdayFrozenCash - a.transfercash;
    a.totalyk = a.currentCash - a.netIncome + a.frozencash - a.totalTransfercash;
    // The signal is sent only when the figure differs from the one last announced. Written this
    // way, a NaN, which equals nothing, counts as a change.
    if (!(a.fycash == m_announcedFycash)) {
        m_announcedFycash = a.fycash;
        emit fundsChanged();
    }
}

void MainLogic::switchTap(int index)
{
    // Page numbers also come in through the event bus, so one outside the range is ignored.
    if (index < 0 || index >= kPageCount)
        return;
    // jumpTo stays silent when the page is already shown, so a repeated tap is announced here,
    // with true as the second value to tell it from a real move.
    if (index == m_state.currentPage)
        eventbus().fire(EventPageViewChange { double(index), true });
    m_state.selectedIndex = index;
    jumpTo(index);
    update({ QStringLiteral("rail") });
    // A rail tap also ends the selection of the message button, which is kept apart from
    // selectedIndex.
    if (m_state.messageBtn.isSelected) {
        m_state.messageBtn.isSelected = false;
        update({ QStringLiteral("message_btn") });
    }
}

void MainLogic::messageBtnClick()
{
    // selectedIndex is left alone, so it still names the last rail page while the message page is
    // shown.
    m_state.messageBtn.isSelected = true;
    jumpTo(kMessagePage);
    update({ QStringLiteral("message_btn") });
}

void MainLogic::jumpTo(int page)
{
    if (page == m_state.currentPage)
        return; // the view does not move, so nothing is announced
    // Stored before the announcement, so a listener that asks for the same page again finds the
    // move already made and does not start another.
    m_state.currentPage = page;
    eventbus().fire(EventPageViewChange { double(page), false });
    emit pageRequested(page);
}

void MainLogic::onKey(const QKeyEvent &event)
{
    EventKeyBoard key { event.type(), event.key(), event.modifiers(), event.text(),
                        event.isAutoRepeat() };
    key.focus = QApplication::focusWidget();
    // The open layers are noted before the key is sent out, because a listener may close one of
    // them; the event keeps telling what was open when the key was pressed. Without an overlay
    // these fields keep their defaults.
    if (auto *overlay = kit::Overlay::instance()) {
        key.layerUp = overlay->dialogCount() > 0 || overlay->isLoading();
        key.popupUp = overlay->popup() != nullptr;
        key.topDialog = overlay->topDialog();
        key.loading = overlay->isLoading();
    }
    // Popups of PopToastManager are tracked apart from the overlay, so either source is enough.
    key.popupUp = key.popupUp || PopToastManager::instance()->isShowing();
    eventbus().fire(key);
    // The key has been passed on to the listeners by now; only the press of F6, not its release,
    // goes further.
    if (event.type() != QEvent::KeyPress || event.key() != Qt::Key_F6)
        return;
    if (auto *overlay = kit::Overlay::instance()) {
        overlay->closePopup();
        // At most two dialogs; the loading indicator of a running request stays.
        overlay->closeTop();
        overlay->closeTop();
    }
    // Comes back through the subscription made in onInit and ends in switchTap(1), the second page
    // of the rail.
    eventbus().fire(EventJumpPageView { 1 });
}

void MainLogic::updateNetwork(const QStringList &results)
{
    // "none" decides even if other entries stand beside it.
    if (results.contains(QStringLiteral("none"))) {
        disConnect();
        m_state.networkError = true;
    } else {
        m_state.networkError = false;
        // The error flag is already cleared here, and reConnect does nothing unless disConnect
        // closed the sockets before.
        reConnect();
    }
    update({ QStringLiteral("network") });
}

void MainLogic::disConnect()
{
    // m_state.reconnect tells whether the sockets are meant to be up. A second report of a lost
    // network finds it false and closes nothing twice.
    if (!m_state.reconnect)
        return;
    if (m_sockets.disconnectQuotes)
        m_sockets.disconnectQuotes();
    if (m_sockets.closeTrading)
        m_sockets.closeTrading();
    m_state.reconnect = false;
    // The sockets were closed on purpose, so they do not count as failed; networkError tells the
    // user instead.
    m_state.socketsDown = false;
}

void MainLogic::reConnect()
{
    if (m_state.reconnect)
        return;
    if (m_sockets.reconnectQuotes)
        m_sockets.reconnectQuotes();
    if (m_sockets.reconnectTrading)
        m_sockets.reconnectTrading();
    m_state.reconnect = true;
    // The flag must be true before this call, or socketsDown would stay false. Sockets still
    // coming up count as down until their connection signals arrive.
    socketsChanged();
}

void MainLogic::startConnectivityWatch()
{
    // Without a reachability backend the network counts as reachable.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    // Loading a backend can fail, so the instance is asked for again and may still be null.
    auto *info = QNetworkInformation::instance();
    if (!info) {
        updateNetwork({ QStringLiteral("other") });
        return;
    }
    // Only Disconnected means no network; an unknown or merely local reachability counts as
    // connected, so the sockets are left open.
    const auto apply = [this](QNetworkInformation::Reachability r) {
        updateNetwork({ r == QNetworkInformation::Reachability::Disconnected
                            ? QStringLiteral("none")
                            : QStringLiteral("other") });
    };
    // The signal reports changes only, so the present state is applied once by hand.
    apply(info->reachability());
    connect(info, &QNetworkInformation::reachabilityChanged, this, apply);
}

QSizeF MainLogic::windowSizeFor(QSizeF logical, std::optional<double> scale)
{
    if (!scale || logical.isEmpty())
        return QSizeF(1366, 800);
    const double s = *scale;
    // Logical width times scale gives the physical width, and the tolerance takes up rounding:
    // 1093 at 1.25 is 1366.25, which counts as a 1366 display.
    if (std::fabs(logical.width() * s - 1366) < 2)
        return QSizeF(1366, 720);
    // A display of 1920 by 1080 at scale 1 gives 1689.6 by 1000.08, and 1280 by 720 at 1.5 gives
    // 1216 by 666.72. The limits apply to large ones: 4000 by 2000 at scale 1 would give 3520 by
    // 1852 and is cut to 2880 by 1540.
    const double f = s >= 1.5 ? 0.95 : 0.88;
    return QSizeF(std::min(logical.width() * f, 2880.0),
                  std::min(logical.height() * 0.926, 1540.0));
}

void MainLogic::order()
{
    // The answer comes through a callback, so the order window is requested only after the account
    // is known not to be frozen; a frozen one gets the notice instead.
    AppTool().isAccountFreeze([self = QPointer<MainLogic>(this)](bool frozen) {
        if (!self)
            return;
        if (frozen)
            AppTool().showFreezeTips();
        else
            emit self->quickOrderRequested();
    });
}

void MainLogic::setting() { emit settingRequested(); }

void MainLogic::onStockDoubleClick(const std::shared_ptr<StockInfo> &stock)
{
    // The choice is fired before the jump, so the stock is announced before page 2 comes up.
    eventbus().fire(EventChooseStock { stock, false, true });
    eventbus().fire(EventJumpPageView { 2 });
}
