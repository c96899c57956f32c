#pragma once
// One subscription request of the quote socket: subscribe (control 1) or unsubscribe
// (control 0) a list of instrument codes, for real-time (1) or delayed (0) quotes.

#include <QStringList>

#include "utils/socket/i_sendable.h"

class MQSubscribe : public ISendable
{
public:
    MQSubscribe(QStringList stockCode, int control, int realtime);

    QByteArray parse() override;
    QString toString() const override;

    QStringList stockCode;
    int control = 1;
    int realtime = 0;
};
