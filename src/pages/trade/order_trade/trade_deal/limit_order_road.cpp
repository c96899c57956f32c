/*
 * Carries the work behind an order form: it words the amount, copies ticks into the stock, adds
 * the stock to the optional list and sends the order. In send, the order is packed and passed to
 * the socket manager, and the outcome comes back later through one of two callbacks: answered for
 * a reply that could be read, failed for an unreadable reply or none.
 */
#include "pages/trade/order_trade/trade_deal/limit_order_road.h"

#include <QDebug>
#include <QPointer>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/optional/optional_logic.h"
#include "services/api/market_api.h"
#include "services/bean/resp_stock_tick.h"
#include "services/bean/stock_info.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "utils/common/app_tool.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/stock_order_send_data.h"
#include "utils/translation/translate.h"

namespace {

using kit::toast;

} // namespace

// exchangeRate is HKD per unit of currency. A price of 10 and a quantity of 200 in USD at a rate
// of 7.8 give 2000, followed by 15600 as the HKD figure; an HKD amount gets no second figure.
QString LimitOrderRoad::amountText(double price, qint64 quantity, int digitInt,
                                   const QString &currency, double exchangeRate)
{
    const double amount = price * double(quantity);
    QString text
        = AppTool::formatMoney(amount, digitInt) + QLatin1Char(' ') + currency + QLatin1Char(' ');
    if (currency != QLatin1String("HKD"))
        text += QStringLiteral(" (≈ ") + AppTool::formatMoney(amount * exchangeRate, digitInt)
            + QStringLiteral(" HKD)");
    return text;
}

// Ticks are not matched against the stock, so the reply must belong to it. With several ticks the
// last one wins, and an empty reply changes nothing.
void LimitOrderRoad::applyTick(StockInfo &stock, const RespStockTick &reply)
{
    for (const TickInfo &tick : reply.data) {
        stock.lastPrice = tick.qLastPrice;
        stock.riseNum = tick.qChangeValue;
        stock.risePercent = tick.qChangeRate;
        stock.bidPrices = tick.qBidPrice;
        stock.bidQtys = tick.qBidQty;
        stock.askPrices = tick.qAskPrice;
        stock.askQtys = tick.qAskQty;
        stock.preClosingPrice = tick.qPreClosingPrice;
        stock.limitUpPrice = tick.qLimitUpPrice;
        stock.limitDownPrice = tick.qLimitDownPrice;
    }
}

void LimitOrderRoad::addStockOptional(const std::shared_ptr<StockInfo> &stock, bool withLoading)
{
    if (!stock)
        return;
    // The request is skipped only when the list is at hand and already holds the stock; with no
    // OptionalLogic registered it is sent anyway.
    if (auto *optional = kit::Registry::instance().find<OptionalLogic>();
        optional && optional->isOptional(stock->innerCode))
        return;
    MarketApi::addStockOptional(
        ReqAddOptional { 3, QString::number(stock->id) },
        [](const BaseResponse &) {
            if (auto *optional = kit::Registry::instance().find<OptionalLogic>())
                optional->getOptionalList();
        },
        withLoading);
}

// True means the order was handed over, not that it was accepted. On false neither callback will
// run. The callbacks are also dropped once context is destroyed, or if it is null, though the
// toast for a reply still appears.
bool LimitOrderRoad::send(const Order &order, QObject *context, std::function<void(bool)> answered,
                          std::function<void()> failed)
{
    const qint64 userId = SharedPrefs::getInt64(QStringLiteral("userId"));
    if (userId <= 0 || !order.stock) {
        toast(tr_("登录交易账户后查看详情"));
        return false;
    }
    StockOrderInfo info;
    info.stockId = order.stock->id;
    info.orderQty = int(order.quantity.toLongLong());
    info.orderPrice = AppTool::stringToDouble(order.price, order.digitInt).value_or(0);
    info.userId = userId;
    info.orderDirection = order.direction;
    info.operatorNo = userId;
    info.priceType = 2;
    info.orderType = 5;

    if (auto *overlay = kit::Overlay::instance())
        overlay->showLoading();
    // Runs beside the order without its own loading mask, and its result does not affect the
    // order.
    addStockOptional(order.stock, false);
    QPointer<QObject> guard(context);
    StockOrderSendData data(info);
    auto ended = [guard, failed = std::move(failed)] {
        if (guard && failed)
            failed();
    };
    SocketManager::instance()->sendMessage(
        data,
        [guard, answered = std::move(answered), ended](const QByteArray &frame) {
            OmsTradeApi::OrderResp resp;
            const QByteArray body = frame.mid(ByteUtils::kTradeHeaderSize);
            // mid gives an empty array when the frame is no longer than its header, so a short
            // frame ends up here as well.
            if (body.isEmpty() || !resp.ParseFromArray(body.constData(), int(body.size()))) {
                // Not an answer that says anything: the order may be live.
                qDebug() << "委托回复无法读取";
                SocketManager::instance()->reportUnknownOutcome();
                ended();
                return;
            }
            if (auto *overlay = kit::Overlay::instance())
                overlay->dismissLoading();
            const bool accepted = resp.errorcode() == 0;
            toast(accepted ? tr_("委托请求成功") : QString::fromStdString(resp.errormsg()));
            if (guard && answered)
                answered(accepted);
        },
        [ended](SocketManager::Unanswered) { ended(); });
    return true;
}
