/*
 * Keeps the position tab's filtered and sorted rows, taken from the positions MainLogic holds, and
 * closes out one position or all of them. Events and filter changes rebuild the rows through
 * filterPositionList(), which ends in sort(). A close-out passes the login check, the freeze check
 * and a dialog, then copies the positions, asks for the trading rules of each and sends the orders
 * over the socket. closingOne and closingAll shut out a second close-out from the confirmation
 * until the answers are in, so each path that ends one must clear its flag.
 */
#include "pages/trade/position/trade_position_logic.h"
#include "pages/trade/trade_logic.h"

#include <QtMath>
#include <algorithm>
#include <climits>
#include <cmath>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/optional/optional_logic.h"
#include "services/api/market_api.h"
#include "services/api/trade_order_api.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/stock_order_send_data.h"
#include "utils/translation/translate.h"
#include "widgets/trade_dialog.h"

namespace {

const QString kSortDefault = QStringLiteral("assets/images/trade_icon_sort_default.png");
const QString kSortDown = QStringLiteral("assets/images/trade_icon_sort_down.png");
const QString kSortUp = QStringLiteral("assets/images/trade_icon_sort_up.png");

using Position = std::shared_ptr<StockPositionInfo>;

// Millionths: the prices and ticks of the close-out price on exact decimals.
qint64 micros(double value) { return qint64(std::llround(value * 1e6)); }

// What a refused close-out says: the server's text, or the request-failed text without one.
QString positionRefusalText(const QString &serverText)
{
    // A text of blanks alone counts as missing; other texts are returned as they came, not
    // trimmed.
    return serverText.trimmed().isEmpty() ? HttpManager::requestFailedText() : serverText;
}

} // namespace

// The orders of one close-all confirmation: the positions copied at "确定", the orders built
// from them, and how their answers went.
struct TradePositionLogic::CloseAllBatch
{
    // Held by value, so a refresh of the live positions while the rules are still being asked does
    // not change what was confirmed.
    QList<StockPositionInfo> positions;
    int next = 0; // the position whose rules are asked next
    QList<StockOrderInfo> orders;
    // Counts refusals and missing answers as well as acceptances; the batch is over when it
    // reaches the number of orders.
    int answered = 0;
    int succeeded = 0;
};

TradePositionLogic::TradePositionLogic(QObject *parent)
    : kit::Logic(parent)
{
    // Without a MainLogic the session state stays null, and the tab then shows no rows instead of
    // failing.
    m_mainLogic = kit::Registry::instance().find<MainLogic>();
    if (m_mainLogic)
        m_state.mainState = &m_mainLogic->state();
    m_state.refreshBtn.title = tr_("刷新");
    m_state.refreshBtn.image = QStringLiteral("assets/images/list_icon_refresh.png");
    m_state.refreshBtn.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
}

MainLogic *TradePositionLogic::mainLogic() const { return m_mainLogic.data(); }

void TradePositionLogic::onInit()
{
    // The first two events have the positions fetched again, passing 0 or 1 on to MainLogic; the
    // third only rebuilds the rows from what MainLogic already holds.
    listen<EventPositionRefresh>(eventbus(),
                                 [this](const EventPositionRefresh &) { onPushRefresh(0); });
    listen<EventPositionRefreshRate>(
        eventbus(), [this](const EventPositionRefreshRate &) { onPushRefresh(1); });
    listen<EventPositionRefreshOver>(
        eventbus(), [this](const EventPositionRefreshOver &) { filterPositionList(); });
    listen<EventTradePageViewChange>(eventbus(), [this](const EventTradePageViewChange &event) {
        if (event.page == 0)
            emit focusRequested();
    });
    filterPositionList();
}

void TradePositionLogic::onClose() { cancelSubscriptions(); }

void TradePositionLogic::onPushRefresh(int ispush)
{
    // A close-out of this tab keeps its indicator until its own answers end it.
    if (!m_state.closingAll && !m_state.closingOne)
        dismissLoading();
    refreshList(ispush, false);
}

// Rebuilds the rows from scratch. The rows share their position objects with MainLogic, so only
// the list itself is private to this tab. The selection is left as it is, even when its row is
// filtered out.
void TradePositionLogic::filterPositionList()
{
    // The session state goes with its controller.
    m_state.mainState = m_mainLogic ? &m_mainLogic->state() : nullptr;
    emit focusRequested();
    m_state.positionList.clear();
    if (m_state.mainState) {
        for (const auto &[code, position] : m_state.mainState->positionList) {
            // Filter 0 takes all positions, 1 those of type 1 and 2 those of type 3; for example,
            // a position of type 2 appears only under filter 0.
            if (m_state.positionListType == 0
                || (m_state.positionListType == 1 && position->type == 1)
                || (m_state.positionListType == 2 && position->type == 3))
                m_state.positionList.append(position);
        }
    }
    update({ kListId });
    sort();
}

// Sorts the rows in place. Each column owns a pair of sort types, the odd one ascending and the
// even one descending: 5 puts the smallest holdYk first, 6 the largest. Type 0 goes back to the
// order of `no`. Rows with equal keys keep the order they had.
void TradePositionLogic::sort()
{
    auto &list = m_state.positionList;
    // Descending swaps the two keys rather than negating the result; a negated comparison would
    // call equal keys "less" both ways, which std::stable_sort does not allow.
    const auto by = [&list](auto key, bool ascending) {
        std::stable_sort(list.begin(), list.end(), [&](const Position &a, const Position &b) {
            return ascending ? key(*a) < key(*b) : key(*b) < key(*a);
        });
    };
    switch (m_state.positionSortType) {
    case 1:
    case 2:
        by([](const StockPositionInfo &p) { return p.contractNo; }, m_state.positionSortType == 1);
        break;
    case 3:
    case 4:
        by([](const StockPositionInfo &p) { return p.currentPrice; },
           m_state.positionSortType == 3);
        break;
    case 5:
    case 6:
        by([](const StockPositionInfo &p) { return p.holdYk; }, m_state.positionSortType == 5);
        break;
    case 7:
    case 8:
        by([](const StockPositionInfo &p) { return p.todayYk; }, m_state.positionSortType == 7);
        break;
    case 9:
    case 10:
        by([](const StockPositionInfo &p) { return p.totalValue; }, m_state.positionSortType == 9);
        break;
    case 11:
    case 12:
        by([](const StockPositionInfo &p) { return p.hkdValue; }, m_state.positionSortType == 11);
        break;
    default:
        by([](const StockPositionInfo &p) { return p.no; }, true);
        break;
    }
    update({ kListId, kSortId });
}

// `ascending` is the odd number of the tapped column's pair. Tapping the column with 5 repeatedly
// goes 0, 5, 6, 0; coming from another column, say 3, it starts at 5.
int TradePositionLogic::nextSortType(int sortType, int ascending)
{
    if (sortType == ascending)
        return ascending + 1;
    if (sortType == ascending + 1)
        return 0;
    return ascending;
}

QString TradePositionLogic::sortImage(int sortType, int ascending)
{
    if (sortType == ascending)
        return kSortDown;
    if (sortType == ascending + 1)
        return kSortUp;
    return kSortDefault;
}

// The number given here and in the five methods below must be the odd case of that column in
// sort(), because nextSortType() derives the descending type by adding one.
void TradePositionLogic::sortCode()
{
    m_state.positionSortType = nextSortType(m_state.positionSortType, 1);
    sort();
}

void TradePositionLogic::sortPrice()
{
    m_state.positionSortType = nextSortType(m_state.positionSortType, 3);
    sort();
}

void TradePositionLogic::sortHoldYk()
{
    m_state.positionSortType = nextSortType(m_state.positionSortType, 5);
    sort();
}

void TradePositionLogic::sortTodayYk()
{
    m_state.positionSortType = nextSortType(m_state.positionSortType, 7);
    sort();
}

void TradePositionLogic::sortTotalValue()
{
    m_state.positionSortType = nextSortType(m_state.positionSortType, 9);
    sort();
}

void TradePositionLogic::sortBaseTotalValue()
{
    m_state.positionSortType = nextSortType(m_state.positionSortType, 11);
    sort();
}

void TradePositionLogic::changePositionListType(int type)
{
    m_state.positionListType = type;
    update({ kFilterId });
    filterPositionList();
}

// The selection is dropped before the fetch, on pushed refreshes too. Code that waits for an
// answer must therefore not count on selectPosition still being set.
void TradePositionLogic::refreshList(int ispush, bool withLoading)
{
    m_state.selectPosition.reset();
    emit focusRequested();
    if (m_mainLogic)
        m_mainLogic->getPositionList(ispush, withLoading);
}

// A null `info` clears the selection and leaves the trade page alone. The selection is set before
// the trade page is told, and the rows are redrawn last.
void TradePositionLogic::onPositionClick(const std::shared_ptr<StockPositionInfo> &info)
{
    if (m_mainLogic)
        m_mainLogic->onPositionClick(info);
    m_state.selectPosition = info;
    // The trade page takes the instrument into its chart and docked form.
    if (info)
        if (auto *trade = kit::Registry::instance().find<TradeLogic>())
            trade->clickOptionList(info->innerCode);
    update({ kListId });
}

void TradePositionLogic::keyBoardUp()
{
    const auto &list = m_state.positionList;
    if (list.isEmpty())
        return;
    // The search compares pointers, not codes: a selection that was filtered out, or whose object
    // was replaced, gives -1 and the first row is taken instead.
    const qsizetype i = m_state.selectPosition ? list.indexOf(m_state.selectPosition) : -1;
    if (i < 0) {
        onPositionClick(list.first());
        emit scrollRequested(0, kScrollMs);
        return;
    }
    // Wraps at the top: with 5 rows, row 0 leads to row 4. The scroll offset is the row index
    // times the fixed row height.
    const qsizetype next = i == 0 ? list.size() - 1 : i - 1;
    onPositionClick(list.at(next));
    emit scrollRequested(double(next) * kRowHeight, kScrollMs);
}

void TradePositionLogic::keyBoardDown()
{
    const auto &list = m_state.positionList;
    if (list.isEmpty())
        return;
    const qsizetype i = m_state.selectPosition ? list.indexOf(m_state.selectPosition) : -1;
    if (i < 0) {
        onPositionClick(list.first());
        emit scrollRequested(0, kScrollMs);
        return;
    }
    // Wraps at the bottom: with 5 rows, row 4 leads to row 0.
    const qsizetype next = i == list.size() - 1 ? 0 : i + 1;
    onPositionClick(list.at(next));
    emit scrollRequested(double(next) * kRowHeight, kScrollMs);
}

// --- the close-out order ---------------------------------------------------------------------

double TradePositionLogic::closeOutPrice(qint64 type, double price, double tick)
{
    // 0 stands for "no usable price" and closeOutPriced() rejects it, so NaN, infinity and prices
    // not above zero never reach an order.
    if (!std::isfinite(price) || price <= 0)
        return 0;
    double value = 0;
    // Type 1 takes 99% of the price and rounds it down to whole ticks, in integers so that binary
    // fractions cannot lose a tick. Price 10.05 with tick 0.05: 10,050,000 * 99 / (100 * 50,000)
    // is 198 steps, which gives 9.9.
    if (type == 1) {
        const qint64 p = micros(price);
        qint64 t = std::isfinite(tick) ? micros(tick) : 0;
        // A tick that is missing, not finite or below half a millionth ends here as 0.01; the
        // division below would otherwise be by zero.
        if (t <= 0)
            t = micros(0.01);
        // Multiplying before dividing keeps the fraction until the one final cut. A price of a
        // single tick yields 0: 10,000 * 99 / (100 * 10,000) is 0 steps, and the close-out is then
        // refused for its price.
        const qint64 steps = (p * 99) / (100 * t);
        value = double(steps * t) / 1e6;
    } else {
        value = price * 0.99;
    }
    // Type 3 is rounded to two decimals and the other types to three: a type 3 price of 50 becomes
    // 49.5.
    return AppTool::toFixed(value, type == 3 ? 2 : 3).toDouble();
}

int TradePositionLogic::closeOutQuantity(qint64 availableCount, const MinChangeModel &rules)
{
    // The sign of the count is dropped here; the side of the order comes from openType in
    // closeOutOrder().
    qint64 quantity = availableCount < 0 ? -availableCount : availableCount;
    // Capped before the cast at the end, since a larger count would not fit into an int.
    quantity = std::min<qint64>(quantity, INT_MAX);
    // A lot size that is not positive counts as 1, which keeps the remainder below from dividing
    // by zero.
    const qint64 lot = rules.handsNum > 0 ? rules.handsNum : 1;
    // Cuts down to whole lots: 1,250 with lot 100 and minimum 100 becomes 1,200. A quantity under
    // the minimum, such as 50, stays whole, as does stockType 5. The result can be 0, for example
    // 50 with lot 100 and minimum 0, so callers must check it.
    if (quantity >= rules.minValue && rules.stockType != 5)
        quantity -= quantity % lot;
    return int(quantity);
}

StockOrderInfo TradePositionLogic::closeOutOrder(const StockPositionInfo &position,
                                                 const MinChangeModel &rules, qint64 userId)
{
    // The tick depends on the price level, so it is looked up with the same current price the
    // order price is computed from.
    const double tick = MinChangeModel::getMinChangeResult(rules.minUnitStr, position.currentPrice);
    StockOrderInfo order;
    order.stockId = position.stockId;
    order.orderQty = closeOutQuantity(position.availableCount, rules);
    order.orderPrice = closeOutPrice(position.type, position.currentPrice, tick);
    order.userId = userId;
    // The order goes against the position: openType 1 is closed with direction 2, other values
    // with direction 1.
    order.orderDirection = position.openType == 1 ? 2 : 1;
    order.operatorNo = userId;
    order.priceType = 2;
    order.orderType = 9;
    return order;
}

bool TradePositionLogic::closeOutPriced(const StockOrderInfo &order)
{
    return std::isfinite(order.orderPrice) && order.orderPrice > 0;
}

// Returns the error code, 0 meaning accepted, and the server's text. No value means the outcome
// could not be read, which callers must treat as unknown and not as a refusal, since the order may
// have gone through.
std::optional<std::pair<int, QString>> TradePositionLogic::replyOf(const QByteArray &frame)
{
    // An empty answer says nothing, least of all that the order was accepted.
    if (frame.size() <= ByteUtils::kTradeHeaderSize)
        return std::nullopt;
    // The message starts after the fixed trade header; a payload that does not parse is handled
    // like an empty answer.
    OmsTradeApi::OrderResp resp;
    const char *payload = frame.constData() + ByteUtils::kTradeHeaderSize;
    if (!resp.ParseFromArray(payload, int(frame.size() - ByteUtils::kTradeHeaderSize)))
        return std::nullopt;
    return std::make_pair(int(resp.errorcode()), QString::fromStdString(resp.errormsg()));
}

// --- closing -----------------------------------------------------------------------------------

void TradePositionLogic::toast(const QString &text)
{
    if (auto *overlay = kit::Overlay::instance())
        overlay->toast(text);
}

void TradePositionLogic::showLoading()
{
    if (auto *overlay = kit::Overlay::instance())
        overlay->showLoading();
}

void TradePositionLogic::dismissLoading()
{
    if (auto *overlay = kit::Overlay::instance())
        overlay->dismissLoading();
}

void TradePositionLogic::closePosition(QWidget *)
{
    // A press while a close-out is out does nothing, even when the out one is answered before
    // the stored login is read below.
    if (m_state.closingOne || m_state.closingAll)
        return;
    QPointer<TradePositionLogic> self(this);
    DBManager::onGui(DBManager::getInstance()->isStockLogin(), this, [self](bool loggedIn) {
        if (!self)
            return;
        if (!loggedIn) {
            self->toast(tr_("登录交易账户后查看详情"));
            return;
        }
        AppTool().isAccountFreeze([self](bool frozen) {
            if (!self)
                return;
            if (frozen) {
                AppTool().showFreezeTips();
                return;
            }
            // Checked only now because a refresh may have cleared the selection while the login
            // and freeze answers were awaited.
            if (!self->m_state.selectPosition) {
                self->toast(tr_("请先选择一个持仓"));
                return;
            }
            // Another close-out may have been confirmed during the two waits, so the check at the
            // top is not enough.
            if (self->m_state.closingOne || self->m_state.closingAll)
                return;
            // Only the code is kept for the dialog; the selection and the position's figures may
            // change while it is open.
            const QString innerCode = self->m_state.selectPosition->innerCode;
            // The callback needs the dialog that show() has yet to return, so it gets a shared
            // holder that is filled by the assignment. The inner QPointer turns null once the
            // dialog is destroyed.
            auto holder = std::make_shared<QPointer<TradeDialog>>();
            *holder = TradeDialog::show(tr_("平仓"), tr_("您确认将所选持仓合约平仓吗?"),
                                        [self, innerCode, holder] {
                                            if (*holder)
                                                (*holder)->dismiss();
                                            if (self)
                                                self->confirmCloseOne(innerCode);
                                        });
        });
    });
}

// Looks the position up again by its code, so the quantity and price are those held at the moment
// of confirmation and not those of when the dialog opened.
void TradePositionLogic::confirmCloseOne(const QString &innerCode)
{
    m_state.mainState = m_mainLogic ? &m_mainLogic->state() : nullptr;
    if (m_state.closingOne || m_state.closingAll)
        return;
    // Points at the stored shared pointer, hence the double dereference below; null means the
    // position has gone in the meantime.
    const Position *found
        = m_state.mainState ? m_state.mainState->positionList.find(innerCode) : nullptr;
    if (!found) {
        toast(tr_("请先选择一个持仓"));
        return;
    }
    const qint64 userId = Prefs::userId();
    if (userId <= 0)
        return;
    // Copied by value because the session's list may be rebuilt before the rules arrive.
    const StockPositionInfo position = **found;
    // From here on each way out must clear the flag, or later close-outs stay blocked and pushes
    // no longer dismiss the indicator.
    m_state.closingOne = true;
    showLoading();
    QPointer<TradePositionLogic> self(this);
    TradeOrderApi::getMinChange2(
        ReqMinChange { QString::number(position.stockId) },
        [self, position, userId](const BaseResponse &reply) {
            if (!self)
                return;
            // A failed reply, data that is not an object and rules that do not parse all end up as
            // no value, and no order is sent without rules.
            const auto rules = reply.isSuccess() && reply.data.isObject()
                ? MinChangeModel::fromJson(reply.data.toObject())
                : std::nullopt;
            if (!rules) {
                self->m_state.closingOne = false;
                self->dismissLoading();
                // A success whose rules cannot be read, or a refusal.
                self->toast(reply.isSuccess() ? HttpManager::badFormatText() : reply.msg);
                return;
            }
            const StockOrderInfo order = closeOutOrder(position, *rules, userId);
            // Zero comes from an available count of 0 or from the cut to whole lots.
            if (order.orderQty <= 0) {
                self->m_state.closingOne = false;
                self->dismissLoading();
                self->toast(tr_("可平数量为0"));
                return;
            }
            if (!closeOutPriced(order)) {
                self->m_state.closingOne = false;
                self->dismissLoading();
                self->toast(tr_("价格必须大于0"));
                return;
            }
            // The order does not wait for the watch list, and a failure there has no effect on it.
            self->postWatchList(position);
            self->sendCloseOne(order);
        });
}

void TradePositionLogic::sendCloseOne(const StockOrderInfo &order)
{
    QPointer<TradePositionLogic> self(this);
    StockOrderSendData data(order);
    SocketManager::instance()->sendMessage(
        data,
        [self](const QByteArray &frame) {
            if (!self)
                return;
            // Released before the answer is read, so an unreadable answer ends the close-out as
            // well.
            self->m_state.closingOne = false;
            self->dismissLoading();
            const auto reply = replyOf(frame);
            if (!reply) {
                SocketManager::instance()->reportUnknownOutcome();
                return;
            }
            if (reply->first == 0)
                self->toast(tr_("委托请求成功"));
            else
                self->toast(positionRefusalText(reply->second));
        },
        [self](SocketManager::Unanswered) {
            // No answer will follow, so the lock has to be released here or no further close-out
            // could start.
            if (self)
                self->m_state.closingOne = false;
        });
}

void TradePositionLogic::addStockOptional()
{
    if (m_state.selectPosition)
        postWatchList(*m_state.selectPosition);
}

void TradePositionLogic::postWatchList(const StockPositionInfo &position)
{
    // Without an OptionalLogic it cannot be known whether the instrument is listed, and the
    // request is sent anyway. The reply looks the controller up again and so depends on no object
    // that may have gone.
    auto *optional = kit::Registry::instance().find<OptionalLogic>();
    if (optional && optional->isOptional(position.innerCode))
        return;
    // Without the shared indicator: its end must not close the order's.
    MarketApi::addStockOptional(
        ReqAddOptional { .types = 3, .id = QString::number(position.stockId) },
        [](const BaseResponse &reply) {
            if (!reply.isSuccess())
                return;
            if (auto *list = kit::Registry::instance().find<OptionalLogic>())
                list->getOptionalList();
        },
        false);
}

// Takes the same steps as closePosition(), but for all positions of the session, whatever filter
// the tab shows, and without needing a selection. A missing login ends it without a toast.
void TradePositionLogic::closeAllPosition(QWidget *)
{
    if (m_state.closingAll || m_state.closingOne)
        return;
    QPointer<TradePositionLogic> self(this);
    DBManager::onGui(DBManager::getInstance()->isStockLogin(), this, [self](bool loggedIn) {
        if (!self || !loggedIn)
            return;
        AppTool().isAccountFreeze([self](bool frozen) {
            if (!self)
                return;
            if (frozen) {
                AppTool().showFreezeTips();
                return;
            }
            if (!self->m_mainLogic || self->m_mainLogic->state().positionList.isEmpty())
                return;
            if (self->m_state.closingAll || self->m_state.closingOne)
                return;
            auto holder = std::make_shared<QPointer<TradeDialog>>();
            *holder = TradeDialog::show(tr_("全部平仓"), tr_("您确认将所有持仓合约平仓吗?"),
                                        [self, holder] {
                                            if (*holder)
                                                (*holder)->dismiss();
                                            if (self)
                                                self->confirmCloseAll();
                                        });
        });
    });
}

void TradePositionLogic::confirmCloseAll()
{
    m_state.mainState = m_mainLogic ? &m_mainLogic->state() : nullptr;
    if (m_state.closingAll || m_state.closingOne || !m_state.mainState)
        return;
    const qint64 userId = Prefs::userId();
    if (userId <= 0)
        return;
    auto batch = std::make_shared<CloseAllBatch>();
    for (const auto &[code, position] : m_state.mainState->positionList)
        batch->positions.append(*position);
    // The list may have emptied while the dialog was open; leaving before the flag is set means
    // nothing has to be undone.
    if (batch->positions.isEmpty())
        return;
    m_state.closingAll = true;
    showLoading();
    buildCloseAll(batch);
}

// Asks for the rules of one position at a time: each reply moves `next` on and calls this method
// again, until the orders are sent. Positions without readable rules, quantity or price are left
// out silently, so three positions with one refusal give two orders.
void TradePositionLogic::buildCloseAll(const std::shared_ptr<CloseAllBatch> &batch)
{
    if (batch->next >= batch->positions.size()) {
        sendCloseAll(batch);
        return;
    }
    const StockPositionInfo position = batch->positions.at(batch->next);
    QPointer<TradePositionLogic> self(this);
    TradeOrderApi::getMinChange2(ReqMinChange { QString::number(position.stockId) },
                                 [self, batch, position](const BaseResponse &reply) {
                                     if (!self)
                                         return;
                                     const auto rules = reply.isSuccess() && reply.data.isObject()
                                         ? MinChangeModel::fromJson(reply.data.toObject())
                                         : std::nullopt;
                                     if (rules) {
                                         const StockOrderInfo order
                                             = closeOutOrder(position, *rules, Prefs::userId());
                                         if (order.orderQty > 0 && closeOutPriced(order))
                                             batch->orders.append(order);
                                     }
                                     // Moves on whether or not an order was added; otherwise a
                                     // refused position would be asked for again without end.
                                     ++batch->next;
                                     self->buildCloseAll(batch);
                                 });
}

void TradePositionLogic::sendCloseAll(const std::shared_ptr<CloseAllBatch> &batch)
{
    if (batch->orders.isEmpty()) {
        m_state.closingAll = false;
        dismissLoading();
        toast(tr_("没有可平持仓"));
        return;
    }
    QPointer<TradePositionLogic> self(this);
    // All orders are in the list before the first is sent, so closeAllAnswered() can compare with
    // its size however early an answer comes.
    for (const StockOrderInfo &order : batch->orders) {
        StockOrderSendData data(order);
        SocketManager::instance()->sendMessage(
            data,
            [self, batch](const QByteArray &frame) {
                if (!self)
                    return;
                const auto reply = replyOf(frame);
                if (!reply)
                    SocketManager::instance()->reportUnknownOutcome();
                // An unreadable answer counts as not accepted but passes an empty message, since
                // the unknown outcome has already been reported.
                const bool ok = reply && reply->first == 0;
                self->closeAllAnswered(
                    batch, ok, reply && !ok ? positionRefusalText(reply->second) : QString());
            },
            [self, batch](SocketManager::Unanswered) {
                if (self)
                    self->closeAllAnswered(batch, false, QString());
            });
    }
}

// Runs once per order, for an answer or for the lack of one, and the last call ends the batch.
// `message` is empty when the user needs no further text.
void TradePositionLogic::closeAllAnswered(const std::shared_ptr<CloseAllBatch> &batch, bool ok,
                                          const QString &message)
{
    ++batch->answered;
    if (ok) {
        ++batch->succeeded;
    } else {
        // The first failure already takes the indicator away, but closingAll stays set until the
        // remaining orders are answered.
        dismissLoading();
        if (!message.isEmpty())
            toast(message);
    }
    if (batch->answered < batch->orders.size())
        return;
    m_state.closingAll = false;
    dismissLoading();
    // Shown only if each order sent was accepted: with 2 of 3 accepted, the user sees the
    // refusal's text and no success toast.
    if (batch->succeeded == batch->orders.size())
        toast(tr_("委托请求成功"));
}
