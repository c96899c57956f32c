#pragma once
// Frame builders of the two sockets.
//
// Trading socket, 16-byte header (big-endian): payload length (16 bits), message type,
// status 0, eight zero bytes, CRC-32 of the payload; then the payload.
// Quote socket, 8-byte header (big-endian): four zero bytes, payload length (32 bits); then
// the payload.

#include <QByteArray>
#include <QtGlobal>

namespace google::protobuf {
class MessageLite;
}
class SubscribeHqReq;

class ByteUtils
{
public:
    static constexpr int kTradeHeaderSize = 16;
    static constexpr int kQuoteHeaderSize = 8;
    // A receiver reads the trading length as signed, so longer payloads cannot be framed.
    static constexpr int kTradeMaxPayload = 32767;

    // One trading frame of `type` carrying `message` (none: empty payload). Returns an empty
    // array when the encoded message is longer than kTradeMaxPayload.
    static QByteArray packageData(quint8 type,
                                  const google::protobuf::MessageLite *message = nullptr);
    // Header only, for a payload already encoded.
    static QByteArray packageRaw(quint8 type, quint8 status, const QByteArray &payload);

    // One quote frame carrying a subscription request.
    static QByteArray packageData2(const SubscribeHqReq &request);
    static QByteArray packageRaw2(const QByteArray &payload);

    // Header fields of a received trading frame (at least kTradeHeaderSize bytes).
    static qint16 tradePayloadLength(const char *header);
    // Header field of a received quote frame (at least kQuoteHeaderSize bytes).
    static qint32 quotePayloadLength(const char *header);
};
