/*
 * Drives the trade screen: bus events, clicks and server replies change one state object, and
 * update() names the parts to redraw. Choosing an instrument clears the old chart data, then asks
 * for the tick, the trading periods and the points of the selected chart side by side. A chart is
 * built once both the periods and its points are there, whichever comes last, and live quotes are
 * then folded into it. Requests capture counters when they are sent, and a reply whose counters
 * have moved on is dropped. onInit() connects the sources and onClose() cuts them.
 */
#include "pages/trade/trade_logic.h"

#include <QTimer>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "kline_chart/zk_data_util.h"
#include "pages/main/main_logic.h"
#include "pages/optional/optional_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/stock/stock_chart_feed.h"
#include "pages/trade/trade_new/logic/trade_new_buy_logic.h"
#include "pages/trade/trade_new/logic/trade_new_logic.h"
#include "pages/trade/trade_new/logic/trade_new_sell_logic.h"
#include "services/api/market_api.h"
#include "services/bean/db_user.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/socket/mq_socket_manager.h"

namespace feed = stock_chart_feed;

namespace {

// Keeps a tab's title and page together, so that the two lists filled from it agree index for
// index.
struct TabEntry
{
    const char *title;
    TradeTab page;
};

const TabEntry kPosition { "持仓", TradeTab::Position };
const TabEntry kOrderList { "委托", TradeTab::OrderList };
const TabEntry kAlgorithm { "算法单", TradeTab::Algorithm };
const TabEntry kHistory { "历史", TradeTab::History };
const TabEntry kPool { "券池", TradeTab::Pool };

// The algorithmic tab goes in before the history and the pool goes last. With both flags the order
// is position 0, orders 1, algorithm 2, history 3, pool 4; with neither, the history moves up to
// 2. The orders stay at index 1 in each case, and the skip to the order page in onInit() depends
// on that.
QList<TabEntry> tabsOf(bool lending, bool algorithm)
{
    QList<TabEntry> tabs { kPosition, kOrderList };
    if (algorithm)
        tabs.append(kAlgorithm);
    tabs.append(kHistory);
    if (lending)
        tabs.append(kPool);
    return tabs;
}

// The main page's copy of the reference data wins; the splash controller's own is used while no
// main controller is registered. The result is null when neither is there, so a caller has to
// check it, and the controller found keeps ownership.
SplashState *referenceStore()
{
    if (auto *main = kit::Registry::instance().find<MainLogic>())
        return &main->splashState();
    if (auto *splash = kit::Registry::instance().find<SplashLogic>())
        return &splash->state();
    return nullptr;
}

} // namespace

TradeLogic::TradeLogic(QObject *parent, int algorithmResetMs)
    : kit::Logic(parent)
    , m_algorithmResetMs(algorithmResetMs)
{ }

void TradeLogic::onInit()
{
    if (OptionalLogic *watch = watchList())
        m_state.optionalState = &watch->state();
    // Quotes that come while another page is shown are dropped, not queued. The reload on return
    // fetches a new tick and new points in their place.
    listen<EventMarket>(eventbus(), [this](const EventMarket &e) {
        if (m_state.isVisible && e.info)
            handleMarket(*e.info);
    });
    listen<EventPageViewChange>(
        eventbus(), [this](const EventPageViewChange &e) { onPageViewChange(e.page, e.reselect); });
    listen<EventAlgorithmSwitch>(eventbus(),
                                 [this](const EventAlgorithmSwitch &) { configureRQType(); });
    configureRQType();
    // The id is stored before the tab changes, because a move to another page sends it along with
    // the page event.
    listen<EventSkipToOrderPage>(eventbus(), [this](const EventSkipToOrderPage &e) {
        m_state.algorithmId = e.algorithmId;
        changeListType(1);
    });
    // A quote socket that connects again has forgotten every key: while shown, the watch list
    // subscribes again and the chart's instrument follows it.
    connect(MQSocketManager::instance(), &MQSocketManager::connected, this, [this] {
        if (!m_state.isVisible)
            return;
        // With a filled watch list the chart's key is not added here: the handler set in
        // watchList() does it after the list has subscribed. An empty list has nothing to
        // subscribe, so the key is added directly.
        if (OptionalLogic *watch = watchList(); watch && !watch->state().stockAllListMaps.isEmpty())
            watch->subscribe();
        else
            addRoutingKey();
    });
}

void TradeLogic::onClose()
{
    cancelSubscriptions();
    // The socket manager is shared and outlives the screen. Without this a reconnection between
    // closing and destruction would still subscribe for it.
    disconnect(MQSocketManager::instance(), nullptr, this, nullptr);
    if (m_optionalLogic)
        disconnect(m_optionalLogic, nullptr, this, nullptr);
}

// Looks the controller up again on each call, since the registered one can be replaced or go away.
// The old connection is cut before the new one is made, so one subscription leads to one added
// key.
OptionalLogic *TradeLogic::watchList()
{
    OptionalLogic *found = kit::Registry::instance().find<OptionalLogic>();
    // When the controller is the same its connection already stands; connecting again would run
    // the handler twice for each signal.
    if (found != m_optionalLogic) {
        if (m_optionalLogic)
            disconnect(m_optionalLogic, nullptr, this, nullptr);
        m_optionalLogic = found;
        // Every watch-list subscription replaces the screen keys, the chart's too (also the
        // one that an empty list's load makes after the reload): while shown, the chart's key
        // goes back on the list after each one.
        if (found) {
            m_state.optionalState = &found->state();
            connect(found, &OptionalLogic::subscribed, this, [this] {
                if (m_state.isVisible)
                    addRoutingKey();
            });
        }
    }
    return m_optionalLogic;
}

// Does nothing before an instrument is chosen or when its code is empty, so callers need no check
// of their own.
void TradeLogic::addRoutingKey()
{
    if (m_state.stockInfo && !m_state.stockInfo->innerCode.isEmpty())
        MQSocketManager::instance()->addRoutingKey({ m_state.stockInfo->innerCode });
}

// --- Tabs and sides --------------------------------------------------------------------------

void TradeLogic::configureRQType()
{
    // The tabs are rebuilt when the database read answers, so a caller should not count on the new
    // list when this returns.
    DBManager::onGui(DBManager::getInstance()->getUser(), this,
                     [this](const DBUser &user) { applyUser(user); });
}

void TradeLogic::applyUser(const DBUser &user)
{
    // A lending flag other than 0 or 1 counts as 0; an absent algorithmic state as off.
    const bool lending = user.rqstate.value_or(0) == 1;
    const bool algorithm = user.algorithmState.value_or(2) == 1;
    // Both lists are emptied and refilled together; index i has to mean the same tab in each.
    m_state.listType.clear();
    m_state.pageList.clear();
    for (const TabEntry &tab : tabsOf(lending, algorithm)) {
        m_state.listType.append(QString::fromUtf8(tab.title));
        m_state.pageList.append(tab.page);
    }
    // With five tabs and the last one selected the index is 4; if both flags go off, three tabs
    // remain, last is 2, and selection and page both drop to 2. An index that still fits is kept
    // even if another tab now stands there.
    const int last = int(m_state.pageList.size()) - 1;
    m_state.listSelectedType = std::min(m_state.listSelectedType, last);
    update();
    // A page view holds no page past its last one.
    if (m_state.pageController.page > last)
        jumpListPage(last);
}

void TradeLogic::changeListType(int index)
{
    if (index < 0 || index >= m_state.pageList.size())
        return;
    // A tap on the tab already shown moves nothing, and jumpListPage() would return without an
    // event. The page is therefore announced here, with 0 as the order id.
    if (m_state.pageController.page == index)
        eventbus().fire(EventTradePageViewChange { double(m_state.pageController.page), 0 });
    m_state.listSelectedType = index;
    update({ kTabs });
    jumpListPage(index);
}

void TradeLogic::jumpListPage(int page)
{
    if (m_state.pageController.page == page)
        return;
    m_state.pageController.page = page;
    update({ kTabPages });
    // The new page is already stored, so a listener that reads the state agrees with the event.
    // The id goes out with it and is cleared after the reset delay, 1000 ms by default.
    eventbus().fire(EventTradePageViewChange { double(page), m_state.algorithmId });
    // Each move starts its own reset; none is cancelled.
    QTimer::singleShot(m_algorithmResetMs, this, [this] { m_state.algorithmId = 0; });
}

void TradeLogic::changeTopType(int side)
{
    if (side < 0 || side >= m_state.topType.size())
        return;
    // Page and selection are set as a pair so that the pager and the header agree. Side 0 is the
    // one with the order form and the chart; clickOptionList() ignores codes on another side.
    m_state.topPageController.page = side;
    m_state.topSelectedType = side;
    update();
}

void TradeLogic::changeOptionListType(int index)
{
    if (index < 0 || index >= m_state.optionType.size())
        return;
    m_state.optionSelectedType = index;
    m_state.optionPageController.page = index;
    update({ kOption });
}

void TradeLogic::changeTradeTypeList()
{
    // The flag flips before the event goes out, so a listener that reads the state finds the new
    // value.
    m_state.isListExpanded = !m_state.isListExpanded;
    update({ kExpand });
    eventbus().fire(EventTradeTypeRefresh {});
}

void TradeLogic::onPageViewChange(double page, bool reselect)
{
    // The page is a fractional position: 2.5, halfway through a swipe, counts as another page.
    // Leaving only clears the flag; subscriptions and requests under way are left alone.
    if (page != kPage) {
        m_state.isVisible = false;
        return;
    }
    if (reselect)
        emit focusWatchList();
    // Another event for the page already shown must not subscribe and reload again; a reselect has
    // moved the focus by now.
    if (m_state.isVisible)
        return;
    emit focusWatchList();
    // Set before subscribing, because the handler for the list's subscription adds the chart's key
    // only while the screen is visible.
    m_state.isVisible = true;
    // The watch list's subscription replaces the screen keys; the reload then adds the chart's.
    if (OptionalLogic *watch = watchList()) {
        if (!watch->state().stockAllListMaps.isEmpty())
            watch->subscribe();
        else
            watch->getOptionalList();
    }
    // Quotes missed while hidden were never folded, so the chart's data is fetched again with the
    // period kept.
    reload();
}

// --- Instrument and period -------------------------------------------------------------------

void TradeLogic::clickOptionList(const QString &innerCode)
{
    // The options side has no order form and no chart of its own: the code changes nothing.
    if (m_state.topSelectedType != 0)
        return;
    SplashState *store = referenceStore();
    const std::shared_ptr<StockInfo> stock
        = store ? store->stockListMaps.value(innerCode) : std::shared_ptr<StockInfo>();
    // A code the reference store lacks reaches neither the form nor the chart.
    if (!stock)
        return;
    // Form and chart load on their own: the form looks the code up again, while the chart takes
    // the object found above.
    toOrderForm(innerCode);
    // Without the reload flag the chart ignores an instrument it already shows, whereas the form
    // has just asked for its tick and rules again.
    onStockClick(stock);
}

void TradeLogic::toOrderForm(const QString &innerCode)
{
    // The docked form of the side shown takes the instrument; its controllers exist once the
    // form was first built.
    kit::Registry &registry = kit::Registry::instance();
    auto *form = registry.find<TradeNewLogic>();
    if (!form)
        return;
    // Only the side shown is loaded; the other form keeps the instrument it had.
    if (form->state().index == 0) {
        if (auto *buy = registry.find<TradeNewBuyLogic>())
            buy->clickStock(innerCode);
    } else if (auto *sell = registry.find<TradeNewSellLogic>()) {
        sell->clickStock(innerCode);
    }
}

// Switches the chart to an instrument, or loads the current one again when `reload` is set. A
// switch starts on tab 0, the minute chart, while a reload keeps the selected period. Null is
// ignored.
void TradeLogic::onStockClick(const std::shared_ptr<StockInfo> &stock, bool reload)
{
    if (!stock)
        return;
    // Compared by code and not by pointer, so a second object for the same instrument does not
    // restart the chart.
    if (m_state.stockInfo && m_state.stockInfo->innerCode == stock->innerCode && !reload)
        return;
    // Raised before anything is asked for: replies still under way for the former load then fail
    // the comparison and are dropped.
    ++m_generation;
    m_minuteReload.reset();
    m_state.stockInfo = stock;
    addRoutingKey();
    m_state.decimals = feed::chartDecimals(*stock);
    getStockTick(stock->innerCode);
    // Periods and points are cleared together. If old periods stayed, points that arrive first
    // would be built on the trading hours of another instrument.
    m_state.tradeTime.clear();
    m_state.minuteChartParamInfo.reset();
    m_state.kLineChartParamInfo.reset();
    m_state.respStockKLine.reset();
    m_state.respStockMinute.reset();
    // No chart of this load has arrived, so a first request that fails has no period to go back
    // to.
    m_shownChartType = -1;
    getTradeTime();
    changeKChartType(reload ? m_state.kChartSelectedType : 0);
    update({ kHead, kChart });
}

void TradeLogic::reload()
{
    if (m_state.stockInfo)
        onStockClick(m_state.stockInfo, true);
}

void TradeLogic::changeKChartType(int tab)
{
    m_state.kChartSelectedType = tab;
    // Drops chart replies of the period just left. Tick and trading-period replies are compared
    // with m_generation alone and stay valid. The chart data already held is not cleared, so a
    // failed request can return to it.
    ++m_chartGeneration;
    update({ kPeriod, kChart });
    if (tab == 0)
        getMinuteData();
    else if (tab >= 1 && tab < feed::kTabCount)
        getKLineData(feed::kLineTypeOf(tab, false));
}

// --- Chart loads -----------------------------------------------------------------------------

void TradeLogic::getStockTick(const QString &innerCode)
{
    if (!m_state.stockInfo)
        return;
    const quint64 generation = m_generation;
    // The reply can come after this controller is destroyed; the guarded pointer is null by then.
    QPointer<TradeLogic> self(this);
    MarketApi::getStockTick(
        innerCode, m_state.stockInfo->businType(),
        [self, generation](const RespStockTick &reply) {
            if (!self || generation != self->m_generation || !self->m_state.stockInfo)
                return;
            // The figures go into the shared instrument object, so other holders of it see them
            // too.
            for (const TickInfo &row : reply.data)
                feed::copyTick(row, *self->m_state.stockInfo);
            self->update({ kHead });
        },
        [self, generation](const BaseResponse &reply) {
            if (self && generation == self->m_generation)
                self->toast(reply.msg);
        },
        true);
}

void TradeLogic::getTradeTime()
{
    if (!m_state.stockInfo)
        return;
    const quint64 generation = m_generation;
    QPointer<TradeLogic> self(this);
    MarketApi::getTradeTime(
        ReqTradeTime { .type = 3, .id = QString::number(m_state.stockInfo->id) },
        [self, generation](const BaseResponse &reply) {
            if (!self || generation != self->m_generation || reply.code != QLatin1String("0"))
                return;
            // Periods that are not text, or not periods, leave the string empty: no chart
            // is built until the instrument is loaded again.
            if (!reply.data.isString() || !ZkDataUtil::parseTradeTime(reply.data.toString()))
                return;
            self->m_state.tradeTime = reply.data.toString();
            // Points may have arrived before the periods, so both builders are tried. One needs
            // tab 0 and the other a different tab, so at most one of them builds.
            self->setMinuteDate();
            self->setKLineData();
        });
}

// A request sent under 4 and 7 is stale once another period is chosen, because the pair is then 4
// and 8, although the instrument is the same.
bool TradeLogic::chartRequestCurrent(quint64 generation, quint64 chart) const
{
    return generation == m_generation && chart == m_chartGeneration;
}

void TradeLogic::getKLineData(int klineType)
{
    if (!m_state.stockInfo)
        return;
    const StockInfo &s = *m_state.stockInfo;
    const quint64 generation = m_generation;
    const quint64 chart = m_chartGeneration;
    QPointer<TradeLogic> self(this);
    MarketApi::getKLineData(
        ReqStockKLine { .businType = s.businType(),
                        .contractNo = s.innerCode,
                        .klineType = klineType,
                        .limit = kKLineLimit },
        [self, generation, chart](const RespStockKLine &reply) {
            if (!self || !self->chartRequestCurrent(generation, chart))
                return;
            // Kept even while the trading periods are missing; their reply builds the chart from
            // it.
            self->m_state.respStockKLine = reply;
            // Noted when the reply arrives and not at the click, so chartRequestFailed() goes back
            // to a period whose points were received.
            self->m_shownChartType = self->m_state.kChartSelectedType;
            self->setKLineData();
        },
        [self, generation, chart](const BaseResponse &reply) {
            if (self && self->chartRequestCurrent(generation, chart))
                self->chartRequestFailed(reply.msg);
        });
}

void TradeLogic::getMinuteData()
{
    if (!m_state.stockInfo)
        return;
    const StockInfo &s = *m_state.stockInfo;
    const quint64 generation = m_generation;
    const quint64 chart = m_chartGeneration;
    QPointer<TradeLogic> self(this);
    MarketApi::getMinuteData(
        ReqStockMinute { .businType = s.businType(), .contractNo = s.innerCode },
        [self, generation, chart](const RespStockMinute &reply) {
            if (!self || !self->chartRequestCurrent(generation, chart))
                return;
            self->m_state.respStockMinute = reply;
            self->m_shownChartType = 0;
            self->setMinuteDate();
        },
        [self, generation, chart](const BaseResponse &reply) {
            if (self && self->chartRequestCurrent(generation, chart))
                self->chartRequestFailed(reply.msg);
        });
}

void TradeLogic::chartRequestFailed(const QString &why)
{
    toast(why);
    // There is nothing to go back to before the first chart reply, or when the failed request was
    // for the period already shown, as in a new day's reload.
    if (m_shownChartType < 0 || m_shownChartType == m_state.kChartSelectedType)
        return;
    // Set directly, since changeKChartType() would send another request. If the minute chart is
    // shown and tab 2 fails, the selection goes from 2 back to 0 and the minute data still held is
    // drawn.
    m_state.kChartSelectedType = m_shownChartType;
    update({ kPeriod, kChart });
}

void TradeLogic::setKLineData()
{
    const int tab = m_state.kChartSelectedType;
    // Called after the points and after the periods; the first call finds the other part missing
    // and leaves, the second builds.
    if (m_state.tradeTime.isEmpty() || !m_state.respStockKLine || tab == 0 || !m_state.stockInfo)
        return;
    m_state.kLineChartParamInfo
        = feed::loadKLine(m_state.respStockKLine->data, m_state.tradeTime, tab, false,
                          m_state.stockInfo->type, m_state.decimals);
    update({ kChart });
}

void TradeLogic::setMinuteDate()
{
    if (m_state.tradeTime.isEmpty() || !m_state.respStockMinute || m_state.kChartSelectedType != 0)
        return;
    // A reply without a readable day builds nothing.
    if (auto param
        = feed::loadMinute(m_state.respStockMinute->data, m_state.tradeTime, m_state.decimals)) {
        // Assigned only on success, so an unreadable reply leaves the former chart in place.
        m_state.minuteChartParamInfo = std::move(param);
        update({ kChart });
    }
}

// --- Live quotes -----------------------------------------------------------------------------

void TradeLogic::handleMarket(const YsHqInfo &quote)
{
    StockInfo *s = m_state.stockInfo.get();
    // The bus also carries quotes of the watch list's instruments.
    if (!s || s->innerCode != QString::fromStdString(quote.contractno1()))
        return;
    // Must come before the folds, which read the figures from the instrument and not from the
    // message.
    feed::copyQuote(quote, *s);
    updateMinuteData(*s);
    updateKLineData(*s);
    update({ kHead });
}

void TradeLogic::updateMinuteData(const StockInfo &stock)
{
    // A minute chart kept behind the candles is not folded. Choosing tab 0 again asks for its
    // points anew.
    if (m_state.kChartSelectedType != 0 || !m_state.minuteChartParamInfo)
        return;
    switch (feed::foldMinute(*m_state.minuteChartParamInfo, stock)) {
    case feed::MinuteFold::NewDay:
        // A new trading day starts its chart from the server's points, asked for once.
        if (m_minuteReload.take(stock.quoteTime))
            changeKChartType(0);
        break;
    case feed::MinuteFold::Folded:
        update({ kChart });
        break;
    case feed::MinuteFold::Skipped:
        break;
    }
}

void TradeLogic::updateKLineData(const StockInfo &stock)
{
    const int tab = m_state.kChartSelectedType;
    if (tab == 0 || !m_state.kLineChartParamInfo)
        return;
    if (feed::foldKLine(*m_state.kLineChartParamInfo, stock, m_state.tradeTime, tab, false))
        update({ kChart });
}

void TradeLogic::toast(const QString &text) const
{
    // A failure without a message shows nothing.
    if (!text.isEmpty())
        if (kit::Overlay *overlay = kit::Overlay::instance())
            overlay->toast(text);
}
