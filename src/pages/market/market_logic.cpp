/*
 * Runs the quote table: it chooses the stock list of a market, keeps the rows around the scroll
 * position supplied with quotes, and turns clicks and keys into selections and page jumps.
 * Requests and socket subscriptions cover the same window of rows around an anchor row, and both
 * are renewed when the market, the page or the scroll position changes. Answers are matched to
 * rows by stock code, so late ones cannot hit a wrong row. The views take part through update ids,
 * signals and the optional callbacks in m_list.
 */
#include "pages/market/market_logic.h"

#include <QKeyEvent>
#include <QPointer>
#include <cmath>

#include "kit/clock.h"
#include "kit/debounce.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/market/quote_columns.h"
#include "pages/market/quote_row.h"
#include "pages/splash/splash_logic.h"
#include "services/api/market_api.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/socket/mq_socket_manager.h"

namespace {

const QString kTabsId = QStringLiteral("choose_market_btn");
// onScrollEnd() and onClose() must use the same key, or closing would leave the pending call in
// place.
const QString kDebounceKey = QStringLiteral("tag");

// The code is stored as the entry's value and read back with toInt() when a market is chosen.
BtnInfo entry(const char *title, int code, bool chosen)
{
    BtnInfo info;
    info.title = QString::fromUtf8(title);
    info.value = code;
    info.isSelected = chosen;
    return info;
}

} // namespace

MarketLogic::MarketLogic(QObject *parent, int debounceMs) : kit::Logic(parent), m_debounceMs(debounceMs)
{
    buildDescriptors();
    if (auto *splash = kit::Registry::instance().find<SplashLogic>())
        setSplashState(&splash->state());
    else
        setSplashState(nullptr);
}

// Passing null makes the controller own an empty store, so m_state.splash is never null and
// listOf() can use it unchecked. A store passed in stays the caller's and must outlive its use
// here.
void MarketLogic::setSplashState(SplashState *store)
{
    if (store) {
        m_state.splash = store;
        m_ownStore.reset();
    } else {
        m_ownStore = std::make_unique<SplashState>();
        m_state.splash = m_ownStore.get();
    }
    // The table starts with the list of market 107, and the code and business type below are the
    // ones changeMarket() sets for it.
    m_state.stockListMaps = m_state.splash->hsStockListMaps;
    m_state.rowCount = m_state.stockListMaps.size();
    m_state.marketCode = 107;
    m_state.businType = 2;
    emit rowsReset();
}

void MarketLogic::buildDescriptors()
{
    // Titles are source texts: views translate them when they draw, so a language change
    // keeps the selected tab and the chosen entries.
    m_state.listTitle = QuoteColumns::descriptors();
    m_state.hsMarketList = { entry("沪深", 107, true), entry("上海主板", 101, false),
                             entry("深证主板", 102, false) };
    m_state.usMarketList = { entry("美股", 108, true), entry("美交所", 104, false),
                             entry("纽交所", 105, false), entry("纳斯达克", 106, false) };
    BtnInfo hs = entry("沪深", 107, true);
    hs.image = QStringLiteral("assets/images/quotationlist_icon_hs@2x.png");
    hs.hasDropDown = true;
    BtnInfo hk = entry("港股", 103, false);
    hk.image = QStringLiteral("assets/images/quotationlist_icon_hk@2x.png");
    BtnInfo us = entry("美股", 108, false);
    us.image = QStringLiteral("assets/images/quotationlist_icon_us@2x.png");
    us.hasDropDown = true;
    // The order matters: subItemsOf() ties index 0 to hsMarketList and index 2 to usMarketList.
    m_state.marketBtn = { hs, hk, us };
    changeRowTitles(m_state.marketCode);
}

void MarketLogic::onInit()
{
    getStockMarketInit(0);
    listen<EventMarket>(eventbus(), [this](const EventMarket &e) {
        if (e.info)
            handleMarket(*e.info);
    });
    auto *socket = MQSocketManager::instance();
    // If the socket is not up yet, the connected handler below makes the first subscription.
    if (socket->status() == ConnectStatusEnum::connect)
        subscribe(0);
    listen<EventPageViewChange>(eventbus(),
                                [this](const EventPageViewChange &e) { onPageViewChange(e.page); });
    listen<EventNight>(eventbus(), [this](const EventNight &) { changeTheme(); });
    listen<EventLanguage>(eventbus(), [this](const EventLanguage &) { changeLanguage(); });
    // After login the quote socket connects after this controller started: renew the window
    // once it is up, and after every reconnection.
    connect(socket, &MQSocketManager::connected, this, [this] {
        // A hidden page is not renewed here; onPageViewChange() subscribes when it comes back.
        if (m_state.isVisible)
            subscribe(m_state.anchorRow);
    });
}

void MarketLogic::onClose()
{
    cancelSubscriptions();
    // Removes the reconnect handler, which was connected with this object as its context.
    disconnect(MQSocketManager::instance(), nullptr, this, nullptr);
    // Only this screen's debounce: other screens' pending work stays.
    kit::Debounce::shared().cancel(kDebounceKey);
}

void MarketLogic::getStockMarketInit(qint64 anchor, bool clearSelected)
{
    // The range is half open: last itself is not requested.
    const auto [first, last] = MarketState::window(anchor, m_state.stockListMaps.size());
    QString codes;
    // Every code is followed by a comma, the last one too, as in "A,B,".
    for (qint64 i = first; i < last; ++i)
        codes += m_state.stockListMaps.at(i).first + QLatin1Char(',');
    // The answer may come after this controller is gone; the guarded pointer is then null and both
    // callbacks do nothing.
    QPointer<MarketLogic> self(this);
    MarketApi::getStockTick(
        codes, int(m_state.businType),
        [self, clearSelected](const RespStockTick &reply) {
            if (self)
                self->applyTicks(reply.data, clearSelected);
        },
        [self](const BaseResponse &failure) {
            if (!self)
                return;
            if (auto *overlay = kit::Overlay::instance())
                overlay->toast(failure.msg);
        });
}

void MarketLogic::applyTicks(const QList<TickInfo> &rows, bool clearSelected)
{
    // Applied by code to the table shown now, which may be another market than asked for.
    QStringList ids;
    for (const TickInfo &t : rows) {
        const qsizetype row = m_state.stockListMaps.indexOf(t.contractNo1);
        if (row < 0)
            continue;
        StockInfo &s = *m_state.stockListMaps.at(row).second;
        QuoteRow::applyTick(s, t, QuoteRow::EmptyBook::AsZeroLevel);
        // The selection mark sits in the stock object, so it can still be set from an earlier
        // visit to this market; a market change asks for it to be cleared.
        if (clearSelected)
            s.isSelected = false;
        ids << itemId(row);
    }
    if (!ids.isEmpty())
        update(ids);
}

void MarketLogic::subscribe(qint64 anchor)
{
    auto *socket = MQSocketManager::instance();
    // The old keys go first, so that after the call only the new window is subscribed.
    socket->deleteRoutingKey();
    const auto [first, last] = MarketState::window(anchor, m_state.stockListMaps.size());
    QStringList codes;
    for (qint64 i = first; i < last; ++i) {
        // The status is checked for each row: if the link drops midway, the loop ends with the
        // codes gathered so far, and reconnecting renews the whole window.
        if (socket->status() != ConnectStatusEnum::connect)
            break;
        codes << m_state.stockListMaps.at(i).first;
    }
    socket->addRoutingKey(codes);
}

void MarketLogic::handleMarket(const YsHqInfo &q)
{
    // Quotes for a hidden page are dropped; onPageViewChange() requests fresh ticks when the page
    // returns.
    if (!m_state.isVisible)
        return;
    const qsizetype row = m_state.stockListMaps.indexOf(QString::fromStdString(q.contractno1()));
    // A quote for a stock that is not in the table shown now is ignored.
    if (row < 0)
        return;
    QuoteRow::apply(*m_state.stockListMaps.at(row).second, q);
    update({ itemId(row) });
}

// Maps a market code to its list in the store; an unknown code gives null, which makes
// changeMarket() leave everything as it is.
const StockMap *MarketLogic::listOf(int code) const
{
    const SplashState &s = *m_state.splash;
    switch (code) {
    case 107: return &s.hsStockListMaps;
    case 101: return &s.hStockListMaps;
    case 102: return &s.sStockListMaps;
    case 103: return &s.hkStockListMaps;
    case 108: return &s.usStockListMaps;
    case 104: return &s.mStockListMaps;
    case 105: return &s.nyStockListMaps;
    case 106: return &s.naStockListMaps;
    default: return nullptr;
    }
}

void MarketLogic::changeMarket(int code)
{
    const StockMap *list = listOf(code);
    if (!list)
        return;
    // List, code, type and row count are all set before rowsReset() is emitted, so its receivers
    // find a state that fits together.
    m_state.stockListMaps = *list;
    m_state.marketCode = code;
    // Code 103 gives 5; 104, 105, 106 and 108 give 6; 101, 102 and 107 give 2. Code 107 lies
    // inside the range and has to be excluded by hand.
    m_state.businType = code == 103 ? 5 : (code >= 104 && code <= 108 && code != 107 ? 6 : 2);
    m_state.rowCount = m_state.stockListMaps.size();
    emit rowsReset();
    if (m_list.jumpTo)
        m_list.jumpTo(0);
    m_state.anchorRow = 0;
    getStockMarketInit(0, true);
    subscribe(0);
    update();
}

void MarketLogic::onPageViewChange(double page)
{
    // Any value but 0 counts as away, even a fraction such as 0.5. The routing keys are left alone
    // here; clearing the flag is enough to stop pushed quotes.
    if (page != 0) {
        m_state.isVisible = false;
        return;
    }
    if (m_list.focus)
        m_list.focus();
    // If the page was already visible, it only takes the focus, and nothing is loaded again.
    if (m_state.isVisible)
        return;
    m_state.isVisible = true;
    getStockMarketInit(m_state.anchorRow);
    subscribe(m_state.anchorRow);
}

void MarketLogic::onScrollEnd()
{
    // The delayed call can outlive the controller, so it holds a guarded pointer.
    QPointer<MarketLogic> self(this);
    kit::Debounce::shared().call(kDebounceKey, m_debounceMs, [self] {
        if (self)
            self->onScrollSettled();
    });
}

void MarketLogic::onScrollSettled()
{
    if (!m_list.offset)
        return;
    // The first row at least partly in view: an offset of 12.5 row heights gives row 12.
    const qint64 first = qint64(std::trunc(m_list.offset() / MarketState::kRowHeight));
    // Short scrolls keep the present window; a move of exactly kRowsBefore rows still counts as
    // short. The anchor is left unchanged too, so several short scrolls add up until the limit is
    // passed.
    if (std::abs(first - m_state.anchorRow) <= MarketState::kRowsBefore)
        return;
    m_state.anchorRow = first;
    getStockMarketInit(first);
    subscribe(first);
}

QList<BtnInfo> &MarketLogic::subItemsOf(int index)
{
    // The result is a reference the caller may write to, so the spare list is emptied on each call
    // to keep tabs without entries empty.
    m_noEntries.clear();
    if (index == 0)
        return m_state.hsMarketList;
    if (index == 2)
        return m_state.usMarketList;
    return m_noEntries;
}

void MarketLogic::onChooseMarketDroDown(int index)
{
    if (index < 0 || index >= m_state.marketBtn.size())
        return;
    BtnInfo &tab = m_state.marketBtn[index];
    // Such a tab only opens its list here; the market changes once an entry is clicked.
    if (tab.hasDropDown) {
        tab.isDropDownOpen = true;
        update({ kTabsId });
        showMarketDropDown(index);
    } else {
        onChooseMarket(index);
    }
}

void MarketLogic::showMarketDropDown(int index)
{
    emit dropDownRequested(index);
}

void MarketLogic::onDropDownDismissed(int index)
{
    if (index < 0 || index >= m_state.marketBtn.size())
        return;
    m_state.marketBtn[index].isDropDownOpen = false;
    update({ kTabsId });
}

void MarketLogic::onDropDownItemClick(int index, int entryIndex)
{
    if (index < 0 || index >= m_state.marketBtn.size())
        return;
    QList<BtnInfo> &entries = subItemsOf(index);
    if (entryIndex < 0 || entryIndex >= entries.size())
        return;
    BtnInfo &tab = m_state.marketBtn[index];
    // The entry may be chosen while another tab is active; then the market must still change, so
    // both marks are tested.
    if (entries[entryIndex].isSelected && tab.isSelected) {
        tab.isDropDownOpen = false;
        update({ kTabsId });
        return;
    }
    for (int i = 0; i < entries.size(); ++i)
        entries[i].isSelected = (i == entryIndex);
    tab.title = entries[entryIndex].title;
    tab.value = entries[entryIndex].value;
    // onChooseMarket() returns at once for a selected tab. Without this reset, going from 107 to
    // 101 inside the first tab would change the title but not the table.
    tab.isSelected = false;
    onChooseMarket(index);
}

void MarketLogic::onChooseMarket(int index)
{
    if (index < 0 || index >= m_state.marketBtn.size())
        return;
    if (m_state.marketBtn[index].isSelected)
        return;
    for (BtnInfo &t : m_state.marketBtn)
        t.isSelected = false;
    BtnInfo &tab = m_state.marketBtn[index];
    tab.isSelected = true;
    tab.isDropDownOpen = false;
    const int code = tab.value.toInt();
    // The header cells must fit the new market before changeMarket() emits rowsReset().
    changeRowTitles(code);
    update({ kTabsId });
    changeMarket(code);
}

// Builds the header cells and the scroll bar strip together, so both have the same columns in the
// same order and widths. Every descriptor must carry a size, since it is read unchecked.
void MarketLogic::changeRowTitles(int code)
{
    const bool limits = MarketState::hasLimitColumns(code);
    m_state.headerCells.clear();
    m_state.scrollbarCells.clear();
    for (const BtnInfo &c : m_state.listTitle) {
        const int n = c.value.toInt();
        // Markets without limit columns leave out 15 and 16 in both lists.
        if (!limits && (n == 15 || n == 16))
            continue;
        m_state.headerCells << c;
        BtnInfo strip = c;
        strip.title.clear();
        strip.size = QSize(c.size->width(), 13);
        m_state.scrollbarCells << strip;
    }
}

void MarketLogic::handleKeyEvent(int key)
{
    const qint64 n = m_state.stockListMaps.size();
    const qint64 sel = m_state.selectedRow;
    switch (key) {
    case Qt::Key_Up:
        // The test against n covers a selected row left over from a longer table: with row 500
        // selected and 100 rows, neither Up nor Down moves.
        if (sel > 0 && sel - 1 < n) {
            onStockClick(m_state.stockAt(sel - 1));
            m_state.selectedRow -= 1;
            _scrollToSelected();
        }
        break;
    case Qt::Key_Down:
        // With -1 as the selected row, Down goes to row 0, provided the table has rows.
        if (sel < n - 1) {
            onStockClick(m_state.stockAt(sel + 1));
            m_state.selectedRow += 1;
            _scrollToSelected();
        }
        break;
    case Qt::Key_F5:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (sel >= 0 && sel < n)
            onStockDoubleClick(m_state.stockAt(sel));
        break;
    default:
        break;
    }
}

void MarketLogic::onStockClick(const std::shared_ptr<StockInfo> &stock)
{
    if (!stock)
        return;
    QStringList ids;
    for (qsizetype i = 0; i < m_state.stockListMaps.size(); ++i) {
        StockInfo &s = *m_state.stockListMaps.at(i).second;
        // The old mark is removed before the new one is set, so clicking the selected row again
        // leaves it selected.
        if (s.isSelected) {
            s.isSelected = false;
            ids << itemId(i);
            break;
        }
    }
    stock->isSelected = true;
    const qsizetype row = m_state.stockListMaps.indexOf(stock->innerCode);
    if (row >= 0)
        ids.prepend(itemId(row));
    if (!ids.isEmpty())
        update(ids);
}

void MarketLogic::onStockDoubleClick(const std::shared_ptr<StockInfo> &stock)
{
    // The stock is announced before the page jump, so receivers already know it when the page
    // changes. The title bar's search ends here as well as the table.
    eventbus().fire(EventChooseStock { stock, false, false });
    eventbus().fire(EventJumpPageView { 2 });
}

void MarketLogic::_scrollToSelected()
{
    if (!m_list.offset || !m_list.height || !m_list.animateTo)
        return;
    const double h = m_list.height();
    const double o = m_list.offset();
    const double top = double(m_state.selectedRow) * MarketState::kRowHeight;
    const double bottom = top + MarketState::kRowHeight;
    // Scrolls just far enough: with a view 10 rows high at offset 0, row 10 ends below it and the
    // target is 10 - 10 + 1 = 1 row, which makes it the last visible row. A row wholly in view
    // causes no scrolling.
    if (bottom > h + o)
        m_list.animateTo(top - h + MarketState::kRowHeight, kScrollAnimationMs);
    else if (top < o)
        m_list.animateTo(top, kScrollAnimationMs);
}

void MarketLogic::changeTheme()
{
    changeRowTitles(m_state.marketCode);
    update();
}

void MarketLogic::changeLanguage()
{
    changeRowTitles(m_state.marketCode);
    update();
}

void MarketLogic::onPointerDown(QPointF windowPos)
{
    m_state.pointerMoved = false;
    // Only the distance from the window's origin is kept: a press at (30, 40) stores 50.
    m_state.downDistance = std::hypot(windowPos.x(), windowPos.y());
}

void MarketLogic::onPointerMove(QPointF windowPos)
{
    // A press stored as 50 and a move to (60, 80), distance 100, differ by 50. Once set, the flag
    // stays until the next press, so moving back does not turn a drag into a click.
    if (std::abs(std::hypot(windowPos.x(), windowPos.y()) - m_state.downDistance) > kDragSlop)
        m_state.pointerMoved = true;
}

void MarketLogic::onPointerUp(qint64 row)
{
    if (m_state.pointerMoved)
        return;
    const auto stock = m_state.stockAt(row);
    if (!stock)
        return;
    if (m_list.focus)
        m_list.focus();
    const qint64 now = kit::Clock::now().toMSecsSinceEpoch();
    // selectedRow and lastClickTime still describe the previous click here, so they may be updated
    // only after this test. A gap of exactly kDoubleClickMs counts as two single clicks.
    if (now - m_state.lastClickTime < kDoubleClickMs && m_state.selectedRow == row)
        onStockDoubleClick(stock);
    else
        onStockClick(stock);
    m_state.selectedRow = row;
    m_state.lastClickTime = now;
}
