/*
 * Builds the heartbeat frame from its type alone, so parse needs no message object or fields.
 */
#include "utils/socket/pulse_data.h"

#include "services/protobuf/oms_trade_api.pb.h"
#include "utils/socket/byte_utils.h"

QByteArray PulseData::parse() { return ByteUtils::packageData(type()); }

QString PulseData::toString() const { return QStringLiteral("PulseData"); }

quint8 PulseData::type() const { return OmsTradeApi::SYS_HEART_BEAT; }
