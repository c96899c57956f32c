#pragma once
// The heartbeat of the trading socket: frame type 153 with an empty payload.

#include "utils/socket/i_sendable.h"

class PulseData : public ISendable
{
public:
    QByteArray parse() override;
    QString toString() const override;
    quint8 type() const override;
};
