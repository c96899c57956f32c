/*
 * Builds the frame for one order: parse() takes a fresh message id, moves the stored info into a
 * protobuf request and packages it under type().
 */
#include "utils/socket/stock_order_send_data.h"

#include "services/protobuf/oms_trade_api.pb.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/msg_id_source.h"

StockOrderSendData::StockOrderSendData(const StockOrderInfo &info)
    : m_info(info)
{ }

QByteArray StockOrderSendData::parse()
{
    // Kept in the member so that msgId() can report the id written into this frame; it has no
    // value until parse() has run.
    m_msgId = MsgIdSource::next();
    OmsTradeApi::OrderReq request;
    request.set_msgid(*m_msgId);
    request.set_unitid(m_info.userId);
    request.set_stockid(m_info.stockId);
    request.set_orderdirection(m_info.orderDirection);
    request.set_orderqty(m_info.orderQty);
    request.set_pricetype(2);
    request.set_orderprice(m_info.orderPrice);
    request.set_operatorno(m_info.operatorNo);
    request.set_ordertype(m_info.orderType);
    request.set_trademode(1);
    request.set_userid(m_info.userId);
    return ByteUtils::packageData(type(), &request);
}

QString StockOrderSendData::toString() const { return QStringLiteral("StockOrderSendData"); }

quint8 StockOrderSendData::type() const { return OmsTradeApi::ST_OP_ORDER; }
