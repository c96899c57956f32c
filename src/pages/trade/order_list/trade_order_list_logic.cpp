/*
 * Loads the orders of a tab and filters, sorts, selects and cancels them. Each loaded order
 * becomes one shared row object; showList holds those rows of orderList that pass the status
 * filter, so a change to a row is seen through both. The ticked rows stand in chooseMap by order
 * number, and filtering empties it. A cancel passes the account checks and a confirmation, then
 * sends one message per order and reports once, after the last answer.
 */
#include "pages/trade/order_list/trade_order_list_logic.h"

#include <QPointer>
#include <algorithm>
#include <memory>
#include <utility>

#include "kit/overlay.h"
#include "services/api/trade_info_api.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/stock_cancel_order_send_data.h"
#include "utils/translation/translate.h"
#include "widgets/tip_dialog.h"
#include "widgets/trade_dialog.h"

namespace {

using kit::toast;

void showLoading()
{
    if (auto *overlay = kit::Overlay::instance())
        overlay->showLoading();
}

void dismissLoading()
{
    if (auto *overlay = kit::Overlay::instance())
        overlay->dismissLoading();
}

// The answers of one confirmed batch. Shared by the callbacks of its cancels, so the batch
// outlives the tab when the tab goes first.
struct CancelBatch
{
    // The batch ends when `answered` reaches this number, so each cancel must be counted exactly
    // once, however it ends.
    int total = 0;
    int answered = 0;
    // One line for each cancel that failed or has an unknown outcome; still empty at the end means
    // that all succeeded.
    QString failures;
    // The server refused a cancel: the order may have ended meanwhile, and a refusal pushes
    // nothing, so the rows marked as cancelling are read again.
    bool refused = false;
};

} // namespace

TradeOrderListLogic::TradeOrderListLogic(qint64 algorithmId, QObject *parent)
    : kit::Logic(parent)
{
    m_state.algorithmId = algorithmId;
    m_state.refreshBtn.title = tr_("刷新");
    m_state.refreshBtn.image = QStringLiteral("assets/images/list_icon_refresh.png");
    m_state.refreshBtn.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
    m_state.refreshBtn.imageWidth = 16;
}

void TradeOrderListLogic::onInit()
{
    getOrderList(m_state.algorithmId);
    // A push reloads all of today's orders; the stored algorithm id stays.
    listen<EventOrderRefresh>(eventbus(), [this](const EventOrderRefresh &) { getOrderList(); });
    listen<EventTradePageViewChange>(
        eventbus(), [this](const EventTradePageViewChange &event) { onPageViewChange(event); });
}

void TradeOrderListLogic::onClose() { cancelSubscriptions(); }

// --- loading ----------------------------------------------------------------------------

void TradeOrderListLogic::getOrderList(qint64 algorithmId, bool withLoading)
{
    // The login check and the server both answer later, when the tab may be closed, so the pointer
    // is tested again in each callback.
    QPointer<TradeOrderListLogic> self(this);
    DBManager::onGui(DBManager::getInstance()->isStockLogin(), this,
                     [self, algorithmId, withLoading](bool loggedIn) {
                         if (!self || !loggedIn)
                             return;
                         ReqStockOrderList request;
                         request.cancel = 1;
                         request.type = 1;
                         // 0 stands for no algorithm; the request's field is then left as
                         // constructed.
                         if (algorithmId != 0)
                             request.algoId = algorithmId;
                         TradeInfoApi::getTradeOrderList(
                             request,
                             [self, withLoading](const RespStockOrderList &reply) {
                                 if (!self)
                                     return;
                                 self->setRows(reply.data);
                                 // The rows are replaced first, so an empty answer also empties
                                 // the table. Only loads with the loading display say so in a
                                 // toast; a reload after a push stays quiet.
                                 if (reply.data.isEmpty() && withLoading)
                                     toast(tr_("暂无数据"));
                             },
                             [self](const BaseResponse &envelope) {
                                 if (self)
                                     toast(envelope.msg);
                             },
                             withLoading);
                     });
}

// Makes new row objects at each load, so a status set locally on an old row, such as "撤单中", gives
// way to what the server reports.
void TradeOrderListLogic::setRows(const QList<StockOrderListInfo> &rows)
{
    m_state.orderList.clear();
    m_state.orderList.reserve(rows.size());
    for (const StockOrderListInfo &row : rows)
        m_state.orderList.append(std::make_shared<StockOrderListInfo>(row));
    filterOrderList();
}

// Maps a server status to the number of a list filter. A status not named here, such as "5",
// belongs to group 0 and is seen only while orderListType is 0, which shows all rows.
int TradeOrderListLogic::statusGroup(const QString &status)
{
    static const QStringList pending { "1", "2", "3", "4", "6" };
    if (pending.contains(status))
        return 1;
    if (status == QLatin1String("7"))
        return 2;
    if (status == QLatin1String("8") || status == QLatin1String("9"))
        return 3;
    return 0;
}

void TradeOrderListLogic::filterOrderList()
{
    // Must run before showList is emptied, as it unticks the rows found there. Otherwise a row
    // hidden by the new filter would stay ticked and come back so.
    onCancelAll();
    m_state.showList.clear();
    for (const Row &row : std::as_const(m_state.orderList)) {
        if (m_state.orderListType == 0 || statusGroup(row->status) == m_state.orderListType)
            m_state.showList.append(row);
    }
    update();
}

void TradeOrderListLogic::changeOrderListType(int type)
{
    if (type == m_state.orderListType)
        return;
    m_state.orderListType = type;
    filterOrderList();
}

// --- sorting ----------------------------------------------------------------------------

void TradeOrderListLogic::sort()
{
    const int type = m_state.sortType;
    // Odd types sort ascending and the even number after each sorts the same field descending; any
    // other value puts the latest order date first. Descending swaps the operands instead of
    // negating the result, so equal rows are never "less" both ways, which the sort requires.
    const auto less = [type](const Row &a, const Row &b) {
        switch (type) {
        case 1:
            return a->contractNo < b->contractNo;
        case 2:
            return b->contractNo < a->contractNo;
        case 3:
            return a->statusStr < b->statusStr;
        case 4:
            return b->statusStr < a->statusStr;
        case 5:
            return a->orderPrice < b->orderPrice;
        case 6:
            return b->orderPrice < a->orderPrice;
        case 7:
            return a->orderAmount < b->orderAmount;
        case 8:
            return b->orderAmount < a->orderAmount;
        default:
            return b->orderDate < a->orderDate;
        }
    };
    // Both lists are sorted because filterOrderList() copies orderList in its order, so a change
    // of filter keeps the sorting. The stable sort leaves rows with equal keys in their former
    // order.
    std::stable_sort(m_state.showList.begin(), m_state.showList.end(), less);
    std::stable_sort(m_state.orderList.begin(), m_state.orderList.end(), less);
    update({ itemId });
}

void TradeOrderListLogic::advanceSort(int ascending)
{
    const int descending = ascending + 1;
    // Repeated clicks cycle through three states: for the status column 0 becomes 3, then 4, then
    // 0 again. Coming from another column's type, such as 1, the first click gives 3.
    if (m_state.sortType == ascending)
        m_state.sortType = descending;
    else if (m_state.sortType == descending)
        m_state.sortType = 0;
    else
        m_state.sortType = ascending;
    sort();
}

void TradeOrderListLogic::sortCode() { advanceSort(1); }
void TradeOrderListLogic::sortOrderStatus() { advanceSort(3); }
void TradeOrderListLogic::sortOrderPrice() { advanceSort(5); }
void TradeOrderListLogic::sortOrderAmount() { advanceSort(7); }

// Takes the same ascending type as advanceSort(): for the price column, 5, a sortType of 5 gives
// sortDownImage, 6 gives sortUpImage and the rest give the default.
QString TradeOrderListLogic::sortImage(int ascending) const
{
    if (m_state.sortType == ascending)
        return sortDownImage;
    if (m_state.sortType == ascending + 1)
        return sortUpImage;
    return sortDefaultImage;
}

// --- reload roads -----------------------------------------------------------------------

void TradeOrderListLogic::refreshList()
{
    emit focusRequested();
    // Asks without an algorithm id, even if one is stored, and with the loading display.
    getOrderList(0, true);
}

void TradeOrderListLogic::onPageViewChange(const EventTradePageViewChange &event)
{
    // Only exactly page 1 counts; a value between pages, such as 0.5, is passed over.
    if (event.page != 1.0)
        return;
    emit focusRequested();
    // An id given by the event is loaded even if it is the stored one. Without an id, a stored one
    // is dropped and all orders are loaded; if none was stored, the rows stay as they are.
    if (event.algorithmId != 0) {
        m_state.algorithmId = event.algorithmId;
        getOrderList(m_state.algorithmId, true);
    } else if (m_state.algorithmId != 0) {
        m_state.algorithmId = 0;
        getOrderList(0, true);
    }
}

// --- selection --------------------------------------------------------------------------

void TradeOrderListLogic::onOrderChoose(const Row &row)
{
    // A row whose cancel is under way cannot be ticked or unticked.
    if (!row || row->status == cancellingStatus)
        return;
    row->isSelected = !row->isSelected;
    // The flag on the row and its entry in chooseMap must change together: the batch is built from
    // the map, not from the flags.
    if (row->isSelected)
        m_state.chooseMap.insertIfAbsent(row->orderNo, row);
    else
        m_state.chooseMap.remove(row->orderNo);
    // Comparing sizes is enough because the map is emptied whenever showList is rebuilt. Ticking
    // the last of three shown rows turns "all" on, and unticking one turns it off.
    m_state.isChooseAll = m_state.chooseMap.size() == m_state.showList.size();
    update({ itemId });
}

void TradeOrderListLogic::onChooseAll()
{
    m_state.isChooseAll = !m_state.isChooseAll;
    m_state.chooseMap.clear();
    // Only the shown rows are ticked, including those that can no longer be cancelled;
    // proceedCancel() leaves these out.
    for (const Row &row : std::as_const(m_state.showList)) {
        row->isSelected = m_state.isChooseAll;
        if (m_state.isChooseAll)
            m_state.chooseMap.insertIfAbsent(row->orderNo, row);
    }
    update({ itemId });
}

void TradeOrderListLogic::onCancelAll()
{
    m_state.isChooseAll = false;
    m_state.chooseMap.clear();
    for (const Row &row : std::as_const(m_state.showList))
        row->isSelected = false;
    update({ itemId });
}

bool TradeOrderListLogic::isCancelable(const StockOrderListInfo &row)
{
    // Only orders of the pending group can be cancelled.
    return statusGroup(row.status) == 1;
}

// --- cancelling -------------------------------------------------------------------------

void TradeOrderListLogic::cancelOrders()
{
    // One batch at a time: its cancels may still be answered.
    if (isCancelling()) {
        toast(tr_("正在撤单，请稍候"));
        return;
    }
    QPointer<TradeOrderListLogic> self(this);
    // Two checks that answer later, first the freeze and then the login. Each may outlast the tab,
    // so the guard is tested after both.
    AppTool().isAccountFreeze([self](bool frozen) {
        if (!self)
            return;
        if (frozen) {
            AppTool().showFreezeTips();
            return;
        }
        DBManager::onGui(DBManager::getInstance()->isStockLogin(), self.data(),
                         [self](bool loggedIn) {
                             if (!self)
                                 return;
                             if (!loggedIn) {
                                 toast(tr_("登录交易账户后查看详情"));
                                 return;
                             }
                             self->proceedCancel();
                         });
    });
}

void TradeOrderListLogic::proceedCancel()
{
    // Asked again, since another batch may have started while the checks were waiting for their
    // answers.
    if (isCancelling()) {
        toast(tr_("正在撤单，请稍候"));
        return;
    }
    if (m_state.chooseMap.isEmpty()) {
        toast(tr_("请先选择一个订单"));
        return;
    }
    const qint64 userId = SharedPrefs::getInt64(PrefKeys::userId);
    if (userId <= 0) {
        toast(tr_("登录交易账户后查看详情"));
        return;
    }
    // Copies of the order numbers and names, so a reload while the dialog is open does not change
    // which orders are cancelled.
    QList<CancelCarrier> carriers;
    for (const auto &[orderNo, row] : m_state.chooseMap) {
        // Ticked orders that are no longer pending are skipped without a word: five ticked with
        // two ended sends three. The toast below appears only when none is left.
        if (!isCancelable(*row))
            continue;
        CancelCarrier carrier;
        carrier.info.userId = userId;
        carrier.info.orderNo = orderNo;
        carrier.info.cancelType = 2;
        carrier.info.tradeMode = 1;
        carrier.contractName = row->contractName;
        carriers.append(carrier);
    }
    if (carriers.isEmpty()) {
        toast(tr_("暂无可撤订单"));
        return;
    }
    QPointer<TradeOrderListLogic> self(this);
    // Filled once the dialog exists; the confirmation closes it and starts one batch.
    auto dialog = std::make_shared<QPointer<TradeDialog>>();
    *dialog = TradeDialog::show(tr_("撤单"), tr_("您确认将所选委托合约撤销吗?"),
                                [self, carriers, dialog] {
                                    // Taking the pointer out of the shared holder makes a second
                                    // confirmation find null, so a double click cannot start two
                                    // batches.
                                    QPointer<TradeDialog> shown = std::exchange(*dialog, nullptr);
                                    if (!shown)
                                        return; // already confirmed
                                    shown->dismiss();
                                    if (self)
                                        self->runBatch(carriers);
                                });
}

void TradeOrderListLogic::runBatch(const QList<CancelCarrier> &carriers)
{
    showLoading();
    auto batch = std::make_shared<CancelBatch>();
    // The list must not be empty: with nothing to answer, the loading display would never be
    // closed. proceedCancel() has checked this.
    batch->total = int(carriers.size());
    // Raised before the first send and lowered at the last answer, so the count covers the whole
    // batch.
    ++m_batchesRunning;
    QPointer<TradeOrderListLogic> self(this);
    const auto answered = [self, batch](const QString &failureLine) {
        ++batch->answered;
        // A null string reports success. Failure texts are never null, since each contains at
        // least the colon after the contract name.
        if (!failureLine.isNull())
            batch->failures += failureLine + QLatin1Char('\n');
        // With three cancels the first two answers stop here, in whatever order they come, and the
        // third closes the batch.
        if (batch->answered != batch->total)
            return;
        if (self)
            --self->m_batchesRunning;
        // Outside the test for the tab: the loading display must go even if the tab has been
        // closed.
        dismissLoading();
        if (batch->refused && self)
            self->getOrderList();
        if (!batch->failures.isEmpty())
            TipDialog::show(tr_("提示"), batch->failures);
        else
            toast(tr_("撤单请求成功"));
    };
    for (const CancelCarrier &carrier : carriers) {
        // The rows shown now under that number (a reload under the dialog made new ones).
        for (const Row &row : std::as_const(m_state.showList)) {
            if (row->orderNo == carrier.info.orderNo) {
                // Written to the shared row, so the mark also shows after a change of filter. An
                // order that is no longer shown gets no mark, but its cancel is still sent.
                row->status = cancellingStatus;
                row->statusStr = tr_("撤单中");
            }
        }
        update({ itemId });
        const QString name = carrier.contractName;
        StockCancelOrderSendData data(carrier.info);
        SocketManager::instance()->sendMessage(
            data,
            [answered, batch, name](const QByteArray &frame) {
                const QByteArray payload = frame.mid(ByteUtils::kTradeHeaderSize);
                OmsTradeApi::OrderResp resp;
                // The empty case needs its own test: zero bytes parse as a valid message with
                // error code 0, which would count as a success.
                if (payload.isEmpty()
                    || !resp.ParseFromArray(payload.constData(), int(payload.size()))) {
                    // The cancel may have been carried out.
                    SocketManager::instance()->reportUnknownOutcome();
                    answered(name + QLatin1Char(':') + tr_("委托结果未知，请核对当日委托后再操作"));
                    return;
                }
                // A readable refusal is a known outcome, so it gives the server's own text and has
                // the list read again after the batch.
                if (resp.errorcode() != 0) {
                    batch->refused = true;
                    answered(name + QLatin1Char(':') + QString::fromStdString(resp.errormsg()));
                    return;
                }
                answered(QString());
            },
            [answered, name](SocketManager::Unanswered end) {
                // No reply also counts as an answer, or the batch would never end. An unknown
                // outcome tells the user to check the orders first; another end is shown as a
                // failed request.
                answered(name + QLatin1Char(':')
                         + (end == SocketManager::Unanswered::Unknown
                                ? tr_("委托结果未知，请核对当日委托后再操作")
                                : tr_("服务请求失败（网络异常）")));
            });
    }
}
