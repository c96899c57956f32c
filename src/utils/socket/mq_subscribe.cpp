/*
 * Turns a list of instrument codes and two flags into a SubscribeHqReq frame, and gives the same
 * values as readable text.
 */
#include "utils/socket/mq_subscribe.h"

#include "services/protobuf/hq_msg.pb.h"
#include "utils/socket/byte_utils.h"

MQSubscribe::MQSubscribe(QStringList codes, int controlValue, int realtimeValue)
    : stockCode(std::move(codes))
    , control(controlValue)
    , realtime(realtimeValue)
{ }

QByteArray MQSubscribe::parse()
{
    SubscribeHqReq request;
    // An empty list still yields a request, one that carries only control and realtime.
    for (const QString &code : std::as_const(stockCode))
        request.add_stockcode(code.toStdString());
    request.set_control(control);
    request.set_realtime(realtime);
    return ByteUtils::packageData2(request);
}

QString MQSubscribe::toString() const
{
    return QStringLiteral("MQSubscribe{stockCode: [%1], control: %2, realtime: %3}")
        .arg(stockCode.join(QStringLiteral(", ")))
        .arg(control)
        .arg(realtime);
}
