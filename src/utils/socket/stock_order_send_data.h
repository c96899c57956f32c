#pragma once
// A limit order for the trading socket: frame type 12 with an OrderReq.

#include "utils/socket/i_sendable.h"
#include "utils/socket/stock_order_info.h"

class StockOrderSendData : public ISendable
{
public:
    explicit StockOrderSendData(const StockOrderInfo &info);

    QByteArray parse() override;
    QString toString() const override;
    quint8 type() const override;
    std::optional<qint64> msgId() const override { return m_msgId; }

    const StockOrderInfo &info() const { return m_info; }

private:
    StockOrderInfo m_info;
    std::optional<qint64> m_msgId;
};
