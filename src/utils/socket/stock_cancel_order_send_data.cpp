/*
 * Builds the frame for one cancel: parse() draws a message id, copies the stored info into a
 * protobuf request and packages it under type().
 */
#include "utils/socket/stock_cancel_order_send_data.h"

#include "services/protobuf/oms_trade_api.pb.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/msg_id_source.h"

StockCancelOrderSendData::StockCancelOrderSendData(const StockCancelOrderInfo &info)
    : m_info(info)
{ }

QByteArray StockCancelOrderSendData::parse()
{
    // Drawn anew on each call, so msgId() is empty before the first parse() and afterwards names
    // the latest frame.
    m_msgId = MsgIdSource::next();
    OmsTradeApi::CancelReq request;
    request.set_msgid(*m_msgId);
    request.set_unitid(m_info.userId);
    request.set_orderid(m_info.orderNo);
    request.set_operatorno(m_info.userId);
    request.set_canceltype(2);
    request.set_trademode(1);
    request.set_userid(m_info.userId);
    return ByteUtils::packageData(type(), &request);
}

QString StockCancelOrderSendData::toString() const
{
    return QStringLiteral("StockCancelOrderSendData");
}

quint8 StockCancelOrderSendData::type() const { return OmsTradeApi::ST_OP_CANCEL; }
