/*
 * Holds the watch list, fills it from the server and keeps it fresh with pushed quotes. When its
 * page becomes visible the list is requested; the reply goes through rebuildLists, changeMarket, a
 * snapshot request and the subscription, in that order, since each step uses what the one before
 * left in m_state. The full list and the market lists share the same row objects, so a quote
 * written once shows wherever the row appears. Clicks, keys and sorting change the same state and
 * announce it through update(), on which the views redraw.
 */
#include "pages/optional/optional_logic.h"

#include <QKeyEvent>
#include <cmath>

#include "kit/clock.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/market/quote_columns.h"
#include "pages/market/quote_row.h"
#include "pages/optional/optional_sort.h"
#include "pages/splash/splash_logic.h"
#include "pages/splash/splash_state.h"
#include "services/api/market_api.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/translation/translate.h"

namespace {

// Snapshots of the watch list always ask with this business type, whatever the rows' markets.
constexpr int kSnapshotBusinType = 2;

// `value` travels through BtnInfo::value to onChooseMarket, which turns it back into the number
// for changeMarket.
struct MarketTab
{
    const char *title;
    int value;
    const char *icon;
};

// The array order is the order of the tabs; the titles are translation keys.
const MarketTab kTabs[] = {
    { "全部", OptionalState::kAll, "quotationlist_icon_all" },
    { "沪深", OptionalState::kAShares, "quotationlist_icon_hs" },
    { "港股", OptionalState::kHongKong, "quotationlist_icon_hk" },
    { "美股", OptionalState::kUs, "quotationlist_icon_us" },
};

} // namespace

// Titles and tabs exist from construction on, before onInit has looked for the reference store.
OptionalLogic::OptionalLogic(QObject *parent)
    : kit::Logic(parent)
{
    buildDescriptors();
}

void OptionalLogic::onInit()
{
    // The reference store of the session: the main window's, else the start-up screen's.
    if (auto *main = kit::Registry::instance().find<MainLogic>())
        m_state.splash = &main->splashState();
    else if (auto *splash = kit::Registry::instance().find<SplashLogic>())
        m_state.splash = &splash->state();

    listen<EventMarket>(eventbus(), [this](const EventMarket &e) {
        if (e.info)
            handleMarket(*e.info);
    });
    listen<EventPageViewChange>(
        eventbus(), [this](const EventPageViewChange &e) { onPageViewChange(int(e.page)); });
    listen<EventNight>(eventbus(), [this](const EventNight &) {
        changeTheme();
        update();
    });
    listen<EventLanguage>(eventbus(), [this](const EventLanguage &) { changeLanguage(); });

    // A quote socket that connects again has forgotten the screen keys: while the watch list
    // is shown, it takes them back.
    connect(MQSocketManager::instance(), &MQSocketManager::connected, this, [this] {
        if (m_state.isVisible)
            subscribe();
    });
}

// After this a reconnecting socket no longer reaches subscribe().
void OptionalLogic::onClose()
{
    cancelSubscriptions();
    disconnect(MQSocketManager::instance(), nullptr, this, nullptr);
}

void OptionalLogic::buildDescriptors()
{
    // The market table's columns; the key is the Chinese source title, the title translated.
    m_state.listTitle = QuoteColumns::descriptors();
    // The value has to be taken before the title is overwritten: it is the untranslated key that
    // sorting goes by.
    for (BtnInfo &info : m_state.listTitle) {
        info.value = info.title;
        info.title = tr_(info.title);
    }
    // This also runs on a change of language; without clearing, the four tabs would be appended a
    // second time.
    m_state.marketBtn.clear();
    for (const MarketTab &t : kTabs) {
        BtnInfo info;
        info.title = tr_(t.title);
        info.value = t.value;
        info.image = QStringLiteral("assets/images/%1@2x.png").arg(QLatin1String(t.icon));
        info.imageWidth = 15;
        info.isSelected = t.value == OptionalState::kAll;
        m_state.marketBtn.append(info);
    }
}

// The reply arrives later, so the callback holds a guarded pointer and does nothing when the logic
// is gone by then.
void OptionalLogic::getOptionalList()
{
    QPointer<OptionalLogic> self(this);
    MarketApi::getOptionalStockList([self](const RespOptionalList &reply) {
        if (!self)
            return;
        bool rebuilt = false;
        // Groups of other kinds are skipped. Should several of kind 3 come, each replaces the
        // lists of the one before.
        for (const OptionalList &group : reply.data) {
            if (group.type != 3)
                continue;
            self->rebuildLists(group);
            rebuilt = true;
        }
        if (!rebuilt)
            qDebug("watch list: the reply holds no list of kind 3; the lists stay as they were");
        // Needed before the next two calls: it fills stockList, from which the snapshot request
        // takes its codes, and stockListMaps, in which the ticks are looked up.
        self->changeMarket(self->m_state.marketFilter);
        self->getOptionalMarketInit();
        self->subscribe();
    });
}

// Replaces the four lists with new row objects. An entry whose code is not in the reference store
// is left out, so the list can be shorter than the server's. The counts are left alone here, which
// lets changeMarket compare old with new.
void OptionalLogic::rebuildLists(const OptionalList &group)
{
    // Selection belongs to the row objects that are about to be dropped, so it is carried over by
    // code. For a code listed twice the first row decides.
    QHash<QString, bool> remembered;
    for (const OptionalRow &row : std::as_const(m_state.stockAllListMaps))
        if (!remembered.contains(row->innerCode))
            remembered.insert(row->innerCode, row->isSelected);

    m_state.stockAllListMaps.clear();
    m_state.stockHKListMaps.clear();
    m_state.stockUSListMaps.clear();
    m_state.stockHSListMaps.clear();

    MainLogic *main = kit::Registry::instance().find<MainLogic>();
    for (const OptionalInfo &entry : group.list) {
        const std::shared_ptr<StockInfo> reference
            = m_state.splash ? m_state.splash->stockListMaps.value(entry.innerCode) : nullptr;
        if (!reference)
            continue;
        // A copy: quotes written into the row never reach the reference store.
        std::optional<StockInfo> copy
            = StockInfo::fromJson(reference->toJson().toJsonValue().toObject());
        if (!copy)
            continue;
        auto row = std::make_shared<StockInfo>(std::move(*copy));
        // Without a main window the copied isHeld stands as it is.
        if (main) {
            const auto position = main->state().positionList.value(entry.innerCode);
            row->isHeld = position != nullptr;
        }
        row->isSelected = remembered.value(entry.innerCode, false);
        // The entry's own figures replace those copied from the reference, so the rows have prices
        // before the snapshot arrives.
        row->lastPrice = entry.lastPrice;
        row->risePercent = entry.risePercent;
        row->riseNum = entry.riseNum;
        m_state.stockAllListMaps.append(row);
        // The same pointer goes into the full list and into one market list; no second copy is
        // made.
        switch (entry.type) {
        case 3:
            m_state.stockHSListMaps.append(row);
            break;
        case 2:
            m_state.stockUSListMaps.append(row);
            break;
        case 1:
            m_state.stockHKListMaps.append(row);
            break;
        default:
            break; // shown under "全部" only
        }
    }
}

// Rebuilds the shown list, its lookup by code and both counts for `market`. It is also called with
// the current filter, after a reload or a new sort rule, to derive them again. A value that is
// none of the four leaves the shown list empty.
void OptionalLogic::changeMarket(int market)
{
    // Taken before anything is reset, since the comparison at the end needs the counts the views
    // last heard of.
    const int rowsBefore = m_state.rowCount;
    const int allBefore = m_state.allCount;
    m_state.stockList.clear();
    m_state.stockListMaps.clear();
    if (market != m_state.marketFilter) {
        m_state.rowCount = 0;
        m_state.marketFilter = market;
    }
    const QList<OptionalRow> *source = nullptr;
    switch (market) {
    case OptionalState::kAll:
        source = &m_state.stockAllListMaps;
        break;
    case OptionalState::kHongKong:
        source = &m_state.stockHKListMaps;
        break;
    case OptionalState::kUs:
        source = &m_state.stockUSListMaps;
        break;
    case OptionalState::kAShares:
        source = &m_state.stockHSListMaps;
        break;
    default:
        break;
    }
    if (source) {
        m_state.stockList = *source;
        // The first row wins for a code listed twice, so quotes found through the map go to that
        // row.
        for (const OptionalRow &row : std::as_const(m_state.stockList))
            if (!m_state.stockListMaps.contains(row->innerCode))
                m_state.stockListMaps.insert(row->innerCode, row);
    }
    sortByRule(m_state);
    m_state.allCount = int(m_state.stockAllListMaps.size());
    m_state.rowCount = int(m_state.stockList.size());
    // The counts are observed: the page and the panels switch between rows and their empty
    // state, and rebuild their rows, when they change (a change of market counts as one).
    if (m_state.rowCount != rowsBefore || m_state.allCount != allBefore
        || m_state.marketFilter != market)
        update({ kCountsId });
    if (m_state.listView.focusIfFree)
        m_state.listView.focusIfFree();
}

// Asks for the rows of the shown market, not the full list. The codes are joined with a comma
// after each one, as in "A,B,"; no rows means no request.
void OptionalLogic::getOptionalMarketInit()
{
    QString codes;
    for (const OptionalRow &row : std::as_const(m_state.stockList))
        codes += row->innerCode + QLatin1Char(',');
    if (codes.isEmpty())
        return;
    QPointer<OptionalLogic> self(this);
    MarketApi::getStockTick(
        codes, kSnapshotBusinType,
        [self](const RespStockTick &reply) {
            if (!self)
                return;
            OptionalState &s = self->m_state;
            for (const TickInfo &tick : reply.data) {
                // The rows as they stand now: a reload may have changed them meanwhile.
                const OptionalRow row = s.stockListMaps.value(tick.contractNo1);
                if (row)
                    applyTick(*row, tick);
            }
            // The first row is announced after the ticks are written, so listeners receive it with
            // its fresh figures.
            if (!s.stockList.isEmpty())
                eventbus().fire(EventChooseStock { s.stockList.first(), true, false });
            self->update();
        },
        [self](const BaseResponse &failure) {
            if (self)
                self->toast(failure.msg);
        });
}

// The old keys go first, so those of removed entries do not linger. Without a connection nothing
// is added; the connected signal calls this again while the page is visible. Keys are taken from
// the full list because the compact panels show entries of every market.
void OptionalLogic::subscribe()
{
    MQSocketManager *socket = MQSocketManager::instance();
    socket->deleteRoutingKey();
    if (socket->status() == ConnectStatusEnum::connect) {
        QStringList codes;
        codes.reserve(m_state.stockAllListMaps.size());
        for (const OptionalRow &row : std::as_const(m_state.stockAllListMaps))
            codes.append(row->innerCode);
        socket->addRoutingKey(codes);
    }
    emit subscribed();
}

// Clears the mark of the previous press; otherwise one drag would turn the following clicks into
// drags too.
void OptionalLogic::onPointerDown(QPointF windowPos)
{
    m_state.pointerMoved = false;
    m_state.downDistance = std::hypot(windowPos.x(), windowPos.y());
}

// Once set, the mark holds until the next press, so returning to the starting point does not make
// a click of a drag.
void OptionalLogic::onPointerMove(QPointF windowPos)
{
    if (std::abs(std::hypot(windowPos.x(), windowPos.y()) - m_state.downDistance) > kDragSlop)
        m_state.pointerMoved = true;
}

// A double click needs the same row twice within kDoubleClickMs: a quick click on row 2 and then
// on row 3 gives two single clicks. A drag returns before the row and the time are stored, so it
// neither selects nor counts as a first click.
OptionalLogic::Release OptionalLogic::onPointerRelease(int row)
{
    if (m_state.pointerMoved)
        return Release::Drag;
    const qint64 now = kit::Clock::now().toMSecsSinceEpoch();
    const bool twice = now - m_state.lastClickTime < kDoubleClickMs && m_state.selectedRow == row;
    m_state.selectedRow = row;
    m_state.lastClickTime = now;
    return twice ? Release::DoubleClick : Release::Click;
}

// Quotes for codes that are not on the watch list are dropped. The row is changed in place, so
// update() is enough and no list is rebuilt.
void OptionalLogic::handleMarket(const YsHqInfo &quote)
{
    const QString code = QString::fromStdString(quote.contractno1());
    OptionalRow row = m_state.stockListMaps.value(code);
    // An entry of a market the page does not show: the compact panels show every entry, so it
    // takes the quote too (its first row, as on the page).
    if (!row) {
        for (const OptionalRow &entry : std::as_const(m_state.stockAllListMaps)) {
            if (entry->innerCode == code) {
                row = entry;
                break;
            }
        }
    }
    if (!row)
        return;
    QuoteRow::apply(*row, quote);
    update();
}

void OptionalLogic::applyTick(StockInfo &row, const TickInfo &tick)
{
    QuoteRow::applyTick(row, tick, QuoteRow::EmptyBook::AsItComes);
}

// Searches the full list, so the answer does not depend on the market tab.
bool OptionalLogic::isOptional(const QString &innerCode) const
{
    for (const OptionalRow &row : m_state.stockAllListMaps)
        if (row->innerCode == innerCode)
            return true;
    return false;
}

// Relies on at most one row being selected, as the search stops at the first. Clearing comes
// before setting, so a click on the selected row leaves it selected. A null stock just clears the
// selection.
void OptionalLogic::onStockClick(const OptionalRow &stock)
{
    for (const OptionalRow &row : std::as_const(m_state.stockAllListMaps)) {
        if (row->isSelected) {
            row->isSelected = false;
            break;
        }
    }
    if (stock)
        stock->isSelected = true;
    update();
}

// The stock is announced before the jump, so it is chosen by the time the page changes.
void OptionalLogic::onStockDoubleClick(const OptionalRow &stock)
{
    if (!stock)
        return;
    eventbus().fire(EventChooseStock { stock, false, false });
    eventbus().fire(EventJumpPageView { 2 });
}

// changeMarket with the unchanged filter runs sortByRule over the refilled list. Sorting does not
// alter the counts, so the views need the separate update().
void OptionalLogic::sort(const QString &key)
{
    sortColumnName(m_state, key);
    changeMarket(m_state.marketFilter);
    update();
}

// A tap on the selected tab does nothing. The tab row is announced under its own id before the
// rows change.
void OptionalLogic::onChooseMarket(const BtnInfo &tab)
{
    if (tab.isSelected)
        return;
    const int market = tab.value.toInt();
    for (BtnInfo &b : m_state.marketBtn)
        b.isSelected = b.value.toInt() == market;
    update({ QStringLiteral("choose_market_btn") });
    changeMarket(market);
}

// Must name the same keys as the cases of handleKeyEvent.
bool OptionalLogic::handlesKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_F5 || key == Qt::Key_Return
        || key == Qt::Key_Enter;
}

// Key releases are ignored, otherwise one stroke would move two rows. `selected` refers to the
// state itself, and it moves before scrollToSelected reads it.
void OptionalLogic::handleKeyEvent(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress)
        return;
    const int count = int(m_state.stockList.size());
    int &selected = m_state.selectedRow;
    switch (event.key()) {
    case Qt::Key_Up:
        // A selection left past the end by a shorter list moves nowhere.
        if (selected > 0 && selected - 1 < count) {
            onStockClick(m_state.stockList.at(selected - 1));
            --selected;
            scrollToSelected();
        }
        break;
    case Qt::Key_Down:
        if (selected >= 0 && selected < count - 1) {
            onStockClick(m_state.stockList.at(selected + 1));
            ++selected;
            scrollToSelected();
        }
        break;
    case Qt::Key_F5:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key is one press: its repeats open nothing more.
        if (!event.isAutoRepeat() && selected >= 0 && selected < count)
            onStockDoubleClick(m_state.stockList.at(selected));
        break;
    default:
        break;
    }
}

// Gives the smallest move that shows the whole row, or nothing when it is in view. With rows of 50
// and a height of 400: top 500 at offset 0 ends at 550, below the view, so the target is 500 - 400
// + 50 = 150. Top 100 at offset 130 starts above it, so the target is 100.
std::optional<double> OptionalLogic::scrollTargetFor(double top, double rowHeight, double height,
                                                     double offset)
{
    const double bottom = top + rowHeight;
    if (bottom > height + offset)
        return top - height + rowHeight;
    if (top < offset)
        return top;
    return std::nullopt;
}

// The view lends its height, offset and scrolling as callbacks; while one of them is unset, the
// selection moves without scrolling.
void OptionalLogic::scrollToSelected()
{
    const OptionalState::ListView &view = m_state.listView;
    if (!view.height || !view.offset || !view.scrollTo)
        return;
    const auto target = scrollTargetFor(m_state.selectedRow * OptionalState::kRowHeight,
                                        OptionalState::kRowHeight, view.height(), view.offset());
    if (target)
        view.scrollTo(*target, OptionalState::kScrollMs);
}

// Leaving the page merely marks it hidden, which also keeps a reconnect from subscribing. Coming
// back loads the list again, while a repeated event for the visible page just gives it the focus.
void OptionalLogic::onPageViewChange(int page)
{
    if (page != kPage) {
        m_state.isVisible = false;
        return;
    }
    if (m_state.listView.focus)
        m_state.listView.focus();
    if (!m_state.isVisible) {
        m_state.isVisible = true;
        getOptionalList();
    }
}

void OptionalLogic::changeLanguage()
{
    // The tabs start again at "全部"; the market shown stays as it was until a tab is tapped.
    buildDescriptors();
    update();
}

void OptionalLogic::changeTheme()
{
    // The views take their colours anew at every redraw.
}

// Without an overlay the message is dropped.
void OptionalLogic::toast(const QString &text)
{
    if (auto *overlay = kit::Overlay::instance())
        overlay->toast(text);
}
