/*
 * Drives the stock screen from the event bus, the quote socket and the user's clicks, keeping what
 * the view draws in m_state. Choosing an instrument runs onStockClick, which clears the old data
 * and sends separate requests for ticks, watch-list membership, session times and the selected
 * chart. Their replies come back in no fixed order: each is checked against the counters
 * m_generation and m_chartGeneration, and a chart is built once both its points and the session
 * times are there. Pushed quotes are then folded into the same state, and update() tells the view
 * which parts to redraw.
 */
#include "pages/stock/stock_logic.h"

#include <cmath>

#include "kit/clock.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "kline_chart/zk_data_util.h"
#include "pages/optional/optional_logic.h"
#include "pages/stock/stock_chart_feed.h"
#include "services/api/market_api.h"
#include "services/bean/quote_bounds.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/translation/translate.h"

namespace feed = stock_chart_feed;

StockLogic::StockLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void StockLogic::onInit()
{
    // The header toggles speak the current language from the first drawing.
    setPanelTitles();
    listen<EventMarket>(eventbus(), [this](const EventMarket &e) {
        if (e.info)
            handleMarket(*e.info);
    });
    // With onlyIfNone the event merely offers a default, so an instrument already chosen wins.
    // While the page is hidden the choice is just stored; onPageViewChange loads it when the page
    // comes up.
    listen<EventChooseStock>(eventbus(), [this](const EventChooseStock &e) {
        if (e.onlyIfNone && m_state.stockInfo)
            return;
        m_state.isIndex = e.isIndex;
        m_state.stockInfo = e.stock;
        if (m_state.isShow)
            reload(e.isIndex);
    });
    listen<EventPageViewChange>(eventbus(),
                                [this](const EventPageViewChange &e) { onPageViewChange(e.page); });
    listen<EventLanguage>(eventbus(), [this](const EventLanguage &) { changeLanguage(); });
    // Follows the watch list at once if it is registered by now; otherwise a later call of
    // watchList() picks it up.
    watchList();
    // A quote socket that connects again has forgotten every key: while shown, the watch list
    // subscribes again and the shown instrument's key follows it.
    connect(MQSocketManager::instance(), &MQSocketManager::connected, this, [this] {
        if (m_state.isShow)
            subscribeWatchList();
    });
}

void StockLogic::onClose()
{
    // The socket manager and the watch list are separate objects, so their connections to this
    // controller are dropped one by one. The QPointer reads null if the watch list has been
    // destroyed already.
    cancelSubscriptions();
    disconnect(MQSocketManager::instance(), nullptr, this, nullptr);
    if (m_optionalLogic)
        disconnect(m_optionalLogic, nullptr, this, nullptr);
}

void StockLogic::onPageViewChange(double page)
{
    // Page 2 is this screen. Leaving it clears only the flag: instrument, tab and data stay for
    // the return.
    if (page != 2) {
        m_state.isShow = false;
        return;
    }
    // Focus is asked for on each announcement of the page, while subscribing and loading below run
    // only on the change from hidden to shown.
    emit focusWatchList();
    if (m_state.isShow)
        return;
    // Must be set before subscribing: the handler in watchList() puts the instrument's key back
    // only while isShow is true.
    m_state.isShow = true;
    subscribeWatchList();
    reload(m_state.isIndex);
}

void StockLogic::subscribeWatchList()
{
    // Without a watch list nobody replaces the screen keys, so the instrument's key is added
    // directly. With one, the key follows through its subscribed signal.
    OptionalLogic *watch = watchList();
    if (!watch)
        return addRoutingKey();
    // An empty list has no quotes to subscribe yet, so it is fetched instead.
    if (watch->state().stockAllListMaps.isEmpty())
        watch->getOptionalList();
    else
        watch->subscribe();
}

void StockLogic::reloadWatchList()
{
    if (OptionalLogic *watch = watchList())
        watch->getOptionalList();
}

// Looks the controller up on each call, as it may be registered later than this one or be
// replaced. The signal is connected only when the pointer changes; connecting on each call would
// run the handler several times per subscription.
OptionalLogic *StockLogic::watchList()
{
    OptionalLogic *found = kit::Registry::instance().find<OptionalLogic>();
    if (found != m_optionalLogic) {
        if (m_optionalLogic)
            disconnect(m_optionalLogic, nullptr, this, nullptr);
        m_optionalLogic = found;
        // Every watch-list subscription replaces the screen keys, the shown instrument's too
        // (also one that an empty list's reload runs later): while this page shows an
        // instrument, its key goes back on the list after each one.
        if (found)
            connect(found, &OptionalLogic::subscribed, this, [this] {
                if (m_state.isShow)
                    addRoutingKey();
            });
    }
    return m_optionalLogic;
}

void StockLogic::addRoutingKey()
{
    if (m_state.stockInfo && !m_state.stockInfo->innerCode.isEmpty())
        MQSocketManager::instance()->addRoutingKey({ m_state.stockInfo->innerCode });
}

void StockLogic::reload(bool isIndex)
{
    // Passes reload = true, because the instrument is already the stored one and onStockClick
    // would otherwise return early.
    if (m_state.stockInfo)
        onStockClick(m_state.stockInfo, isIndex, true);
}

QStringList StockLogic::tabTitles() const
{
    QStringList titles;
    for (const QString &t : m_state.kChartType)
        titles.append(tr_(t));
    return titles;
}

void StockLogic::changeLanguage()
{
    // The titles are picked again by isIndex, so an index keeps its own set of tabs across the
    // switch.
    m_state.kChartType = m_state.isIndex ? StockState::indexTitles() : StockState::stockTitles();
    setPanelTitles();
    update();
}

// Shows an instrument from scratch. A click on the one already shown, judged by innerCode, does
// nothing unless reload is set.
void StockLogic::onStockClick(const std::shared_ptr<StockInfo> &stock, bool isIndex, bool reload)
{
    if (!stock)
        return;
    if (m_state.stockInfo && m_state.stockInfo->innerCode == stock->innerCode && !reload)
        return;
    // Raised before any request goes out, so that replies still under way for the previous
    // instrument fail isCurrent() and cannot write into the new one's state.
    ++m_generation;
    m_minuteReload.reset();
    m_state.isIndex = isIndex;
    m_state.kChartType = isIndex ? StockState::indexTitles() : StockState::stockTitles();
    m_state.stockInfo = stock;
    addRoutingKey();
    initDelay();
    m_state.decimals = feed::chartDecimals(*stock);
    m_state.detailList.clear();
    getStockTick(stock->innerCode);
    isStockOptional();
    // Session times and both charts' replies are dropped together: a left-over reply combined with
    // the new session times would draw the old instrument's chart.
    m_state.tradeTime.clear();
    m_state.currentSession.clear();
    m_state.minuteParam.reset();
    m_state.kLineParam.reset();
    m_state.kLineResp.reset();
    m_state.minuteResp.reset();
    m_shownChartType = -1;
    getTradeTime();
    // A reload keeps the selected tab, a fresh choice starts at the minute chart. With tab 3
    // selected, a reload asks for tab 3's K-line and a click on another instrument for tab 0.
    changeKChartType(reload ? m_state.kChartSelectedType : 0);
    update();
}

void StockLogic::initDelay()
{
    // A preference never stored counts as true, so an instrument is marked delayed unless its
    // market is 101 or 102 or the setting is off.
    const StockInfo *s = m_state.stockInfo.get();
    m_state.isDelay = s && SharedPrefs::getBool(PrefKeys::isDelayMarket, true)
        && s->marketNo != QLatin1String("101") && s->marketNo != QLatin1String("102");
}

void StockLogic::changeKChartType(int tab)
{
    m_state.kChartSelectedType = tab;
    // Each selection makes earlier chart requests stale, even for the same instrument. Going from
    // tab 1 to 2 and back raises the counter from, say, 5 to 7, and only the reply carrying 7 is
    // drawn.
    ++m_chartGeneration;
    update({ kTabs });
    if (tab == 0)
        getMinuteData();
    else if (tab >= 1 && tab < feed::kTabCount)
        getKLineData(feed::kLineTypeOf(tab, m_state.isIndex));
}

void StockLogic::getKLineData(int klineType)
{
    if (!m_state.stockInfo)
        return;
    const StockInfo &s = *m_state.stockInfo;
    const quint64 generation = m_generation;
    const quint64 chart = m_chartGeneration;
    // The reply may arrive after this controller is gone; the guarded pointer then reads null and
    // the reply is dropped.
    QPointer<StockLogic> self(this);
    MarketApi::getKLineData(
        ReqStockKLine { .businType = s.businType(),
                        .contractNo = s.innerCode,
                        .klineType = klineType,
                        .limit = 200 },
        [self, generation, chart](const RespStockKLine &reply) {
            if (!self || !self->isCurrent(generation) || chart != self->m_chartGeneration)
                return;
            self->m_state.kLineResp = reply;
            // Remembers which tab the chart belongs to, so that a later failed request can return
            // to it.
            self->m_shownChartType = self->m_state.kChartSelectedType;
            self->setKLineData();
        },
        [self, generation, chart](const BaseResponse &reply) {
            if (self && self->isCurrent(generation) && chart == self->m_chartGeneration)
                self->chartRequestFailed(reply.msg);
        });
}

void StockLogic::getMinuteData()
{
    if (!m_state.stockInfo)
        return;
    const StockInfo &s = *m_state.stockInfo;
    const quint64 generation = m_generation;
    const quint64 chart = m_chartGeneration;
    QPointer<StockLogic> self(this);
    // Same path as the K-line request, with the same two counters; the reply always belongs to tab
    // 0.
    MarketApi::getMinuteData(
        ReqStockMinute { .businType = s.businType(), .contractNo = s.innerCode },
        [self, generation, chart](const RespStockMinute &reply) {
            if (!self || !self->isCurrent(generation) || chart != self->m_chartGeneration)
                return;
            self->m_state.minuteResp = reply;
            self->m_shownChartType = 0;
            self->setMinuteDate();
        },
        [self, generation, chart](const BaseResponse &reply) {
            if (self && self->isCurrent(generation) && chart == self->m_chartGeneration)
                self->chartRequestFailed(reply.msg);
        });
}

void StockLogic::chartRequestFailed(const QString &why)
{
    toast(why);
    // With no chart drawn yet (-1) there is nothing to go back to. Otherwise, if tab 0 is drawn
    // and the request for tab 3 fails, the selection returns to 0 without a new request, as the
    // minute data is still in the state.
    if (m_shownChartType < 0 || m_shownChartType == m_state.kChartSelectedType)
        return;
    m_state.kChartSelectedType = m_shownChartType;
    update({ kTabs, kChart });
}

void StockLogic::getTradeTime()
{
    if (!m_state.stockInfo)
        return;
    const quint64 generation = m_generation;
    QPointer<StockLogic> self(this);
    MarketApi::getTradeTime(
        ReqTradeTime { .type = 3, .id = QString::number(m_state.stockInfo->id) },
        [self, generation](const BaseResponse &reply) {
            if (!self || !self->isCurrent(generation) || reply.code != QLatin1String("0"))
                return;
            if (!reply.data.isString())
                return;
            StockState &st = self->m_state;
            st.tradeTime = reply.data.toString();
            const qint64 now = kit::Clock::now().toMSecsSinceEpoch();
            // Outside all sessions the text is empty, and the header then says so in words.
            st.currentSession = ZkDataUtil::getChangci(st.tradeTime, now).value_or(QString());
            self->update({ kHeader });
            // The chart reply may have come first and be waiting for these times. Both builders
            // are called, but each returns unless its own kind of tab is selected, so at most one
            // builds.
            self->setMinuteDate();
            self->setKLineData();
        });
}

void StockLogic::getStockTick(const QString &innerCode)
{
    if (!m_state.stockInfo)
        return;
    const quint64 generation = m_generation;
    QPointer<StockLogic> self(this);
    MarketApi::getStockTick(
        innerCode, m_state.stockInfo->businType(),
        [self, generation](const RespStockTick &reply) {
            if (!self || !self->isCurrent(generation) || !self->m_state.stockInfo)
                return;
            // The rows are written into the StockInfo itself, which is held by shared pointer, so
            // its other holders see the new figures too.
            for (const TickInfo &row : reply.data)
                feed::copyTick(row, *self->m_state.stockInfo);
            self->update();
        },
        [self, generation](const BaseResponse &reply) {
            if (self && self->isCurrent(generation))
                self->toast(reply.msg);
        },
        true);
}

void StockLogic::isStockOptional()
{
    if (!m_state.stockInfo)
        return;
    const quint64 generation = m_generation;
    QPointer<StockLogic> self(this);
    MarketApi::isStockOptional(
        ReqIsOptional { .types = 3, .id = QString::number(m_state.stockInfo->id) },
        [self, generation](const BaseResponse &reply) {
            if (!self || !self->isCurrent(generation) || reply.code != QLatin1String("0"))
                return;
            self->m_state.isOptionalBtn.isSelected = reply.data.toBool();
            self->update({ kHeader });
        });
}

void StockLogic::setKLineData()
{
    const int tab = m_state.kChartSelectedType;
    // Called both when the bars and when the session times arrive; the first call finds the other
    // half missing and returns, the second builds the chart.
    if (m_state.tradeTime.isEmpty() || !m_state.kLineResp || tab == 0 || !m_state.stockInfo)
        return;
    m_state.kLineParam
        = feed::loadKLine(m_state.kLineResp->data, m_state.tradeTime, tab, m_state.isIndex,
                          m_state.stockInfo->type, m_state.decimals);
    update({ kChart });
}

void StockLogic::setMinuteDate()
{
    if (m_state.tradeTime.isEmpty() || !m_state.minuteResp || m_state.kChartSelectedType != 0)
        return;
    // A reply without a readable day keeps the chart shown so far.
    if (auto param
        = feed::loadMinute(m_state.minuteResp->data, m_state.tradeTime, m_state.decimals)) {
        m_state.minuteParam = std::move(param);
        update({ kChart });
    }
}

void StockLogic::handleMarket(const YsHqInfo &quote)
{
    StockInfo *s = m_state.stockInfo.get();
    // The socket also delivers quotes of watch-list instruments, so anything but the shown one is
    // dropped here.
    if (!s || s->innerCode != QString::fromStdString(quote.contractno1()))
        return;
    // Has to come first: the tick and both chart updates below read the figures from *s, not from
    // the quote. New ticks go to the front, so the list runs from newest to oldest.
    feed::copyQuote(quote, *s);
    // A tick is a trade of a quantity no more than any volume can be.
    if (s->lastQty && quote_bounds::isAmount(*s->lastQty) && *s->lastQty > 0)
        m_state.detailList.prepend(StockDetailInfo {
            .time = s->quoteTime, .quantity = *s->lastQty, .price = s->lastPrice });
    updateMinuteData(*s);
    updateKLineData(*s);
    update({ kHeader, kTicks });
}

void StockLogic::updateMinuteData(const StockInfo &stock)
{
    if (m_state.kChartSelectedType != 0 || !m_state.minuteParam)
        return;
    switch (feed::foldMinute(*m_state.minuteParam, stock)) {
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

void StockLogic::updateKLineData(const StockInfo &stock)
{
    const int tab = m_state.kChartSelectedType;
    if (tab == 0 || !m_state.kLineParam)
        return;
    // Redraws only when the fold reports that the quote went into the bars.
    if (feed::foldKLine(*m_state.kLineParam, stock, m_state.tradeTime, tab, m_state.isIndex))
        update({ kChart });
}

void StockLogic::isOptionalBtnClick()
{
    if (!m_state.stockInfo)
        return;
    if (m_state.isOptionalBtn.isSelected)
        deleteStockOptional();
    else
        addStockOptional();
}

void StockLogic::addStockOptional()
{
    // Relies on isOptionalBtnClick() having checked that an instrument is shown, as does the
    // removal below.
    MarketApi::addStockOptional(
        ReqAddOptional { .types = 3, .id = QString::number(m_state.stockInfo->id) },
        membershipChanged(true));
}

void StockLogic::deleteStockOptional()
{
    MarketApi::deleteStockOptional(
        ReqDeleteOptional { .types = 3, .id = QString::number(m_state.stockInfo->id) },
        membershipChanged(false));
}

// Builds one reply handler for both directions. Toast and watch-list reload run even if another
// instrument has been chosen meanwhile, but the button is marked only for the instrument asked
// about: after adding A and switching to B, A's reply leaves B's mark alone.
std::function<void(const BaseResponse &)> StockLogic::membershipChanged(bool added)
{
    const quint64 generation = m_generation;
    QPointer<StockLogic> self(this);
    return [self, generation, added](const BaseResponse &reply) {
        if (!self || reply.code != QLatin1String("0"))
            return;
        self->toast(added ? tr_("添加自选成功") : tr_("删除自选成功"));
        self->reloadWatchList();
        if (self->isCurrent(generation))
            self->m_state.isOptionalBtn.isSelected = added;
        self->update({ kHeader });
    };
}

void StockLogic::setPanelTitles()
{
    // Each title names what the next click does, so it must be set again after every change of
    // isSelected.
    m_state.showOptionalListBtn.title
        = tr_(m_state.showOptionalListBtn.isSelected ? "收起左侧" : "展开左侧");
    m_state.showStockDetailBtn.title
        = tr_(m_state.showStockDetailBtn.isSelected ? "收起右侧" : "展开右侧");
    m_state.fullScreenBtn.title = tr_(m_state.fullScreenBtn.isSelected ? "收起全屏" : "全屏");
    m_state.isOptionalBtn.title = tr_("自选");
}

void StockLogic::showOptionalListBtnClick()
{
    m_state.showOptionalListBtn.isSelected = !m_state.showOptionalListBtn.isSelected;
    setPanelTitles();
    update({ kPanels, kHeader });
}

void StockLogic::showStockDetailBtnClick()
{
    m_state.showStockDetailBtn.isSelected = !m_state.showStockDetailBtn.isSelected;
    setPanelTitles();
    update({ kPanels, kHeader });
}

void StockLogic::fullScreenBtnClick()
{
    m_state.fullScreenBtn.isSelected = !m_state.fullScreenBtn.isSelected;
    // Full screen and the side panels are opposites: entering folds both panels, leaving opens
    // both, whatever their state was before.
    m_state.showStockDetailBtn.isSelected = !m_state.fullScreenBtn.isSelected;
    m_state.showOptionalListBtn.isSelected = !m_state.fullScreenBtn.isSelected;
    setPanelTitles();
    update({ kPanels, kHeader });
}

void StockLogic::toast(const QString &text) const
{
    if (!text.isEmpty())
        if (kit::Overlay *overlay = kit::Overlay::instance())
            overlay->toast(text);
}
