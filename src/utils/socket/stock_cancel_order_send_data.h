#pragma once
// A cancel for the trading socket: frame type 13 with a CancelReq.

#include "utils/socket/i_sendable.h"
#include "utils/socket/stock_cancel_order_info.h"

class StockCancelOrderSendData : public ISendable
{
public:
    explicit StockCancelOrderSendData(const StockCancelOrderInfo &info);

    QByteArray parse() override;
    QString toString() const override;
    quint8 type() const override;
    std::optional<qint64> msgId() const override { return m_msgId; }

    const StockCancelOrderInfo &info() const { return m_info; }

private:
    StockCancelOrderInfo m_info;
    std::optional<qint64> m_msgId;
};
