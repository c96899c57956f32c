/*
 * Builds outgoing frames for both sockets and reads the length field of incoming ones. The message
 * overloads encode protobuf first, then hand the bytes to the raw builders, which prepend the
 * header.
 */
#include "utils/socket/byte_utils.h"

#include <QtEndian>
#include <google/protobuf/message_lite.h>

#include "services/protobuf/hq_msg.pb.h"
#include "utils/socket/crc32.h"

QByteArray ByteUtils::packageData(quint8 type, const google::protobuf::MessageLite *message)
{
    QByteArray payload;
    if (message) {
        const size_t size = message->ByteSizeLong();
        // Checked before the buffer is sized, so the narrowing to int below cannot overflow.
        if (size > size_t(kTradeMaxPayload))
            return QByteArray();
        payload.resize(qsizetype(size));
        message->SerializeToArray(payload.data(), int(size));
    }
    return packageRaw(type, 0, payload);
}

QByteArray ByteUtils::packageRaw(quint8 type, quint8 status, const QByteArray &payload)
{
    QByteArray frame(kTradeHeaderSize, '\0');
    // Big-endian: a 300-byte payload (0x012C) gives the bytes 01 2C.
    qToBigEndian<quint16>(quint16(payload.size()), frame.data());
    frame[2] = char(type);
    frame[3] = char(status);
    // The checksum covers the payload only, not the header; for an empty payload it is 0.
    qToBigEndian<quint32>(CRC32::compute(QByteArrayView(payload)), frame.data() + 12);
    frame.append(payload);
    return frame;
}

QByteArray ByteUtils::packageData2(const SubscribeHqReq &request)
{
    QByteArray payload(qsizetype(request.ByteSizeLong()), '\0');
    request.SerializeToArray(payload.data(), int(payload.size()));
    return packageRaw2(payload);
}

QByteArray ByteUtils::packageRaw2(const QByteArray &payload)
{
    QByteArray frame(kQuoteHeaderSize, '\0');
    // Bytes 0 to 3 keep the zeros of the fill.
    qToBigEndian<quint32>(quint32(payload.size()), frame.data() + 4);
    frame.append(payload);
    return frame;
}

qint16 ByteUtils::tradePayloadLength(const char *header) { return qFromBigEndian<qint16>(header); }

qint32 ByteUtils::quotePayloadLength(const char *header)
{
    return qFromBigEndian<qint32>(header + 4);
}
