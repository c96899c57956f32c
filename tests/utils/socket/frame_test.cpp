// Frame layouts and message encodings byte for byte, and the shared reassembler.
#include <gtest/gtest.h>

#include <QtEndian>
#include <zlib.h>

#include "services/protobuf/hq_msg.pb.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/crc32.h"
#include "utils/socket/frame_reassembler.h"
#include "utils/socket/login_send_data.h"
#include "utils/socket/mq_subscribe.h"
#include "utils/socket/msg_id_source.h"
#include "utils/socket/pulse_data.h"
#include "utils/socket/stock_cancel_order_send_data.h"
#include "utils/socket/stock_order_send_data.h"

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

// Builds the expected 16-byte header by hand from the table.
QByteArray tradeHeader(quint16 length, quint8 type, quint32 crc)
{
    // The length and the checksum are written high byte first, so a length of 300 gives 01 2C.
    // Bytes 3 to 11 stay zero.
    QByteArray h(16, '\0');
    h[0] = char(length >> 8);
    h[1] = char(length & 0xff);
    h[2] = char(type);
    h[12] = char(crc >> 24);
    h[13] = char((crc >> 16) & 0xff);
    h[14] = char((crc >> 8) & 0xff);
    h[15] = char(crc & 0xff);
    return h;
}

// Fixes the message id so that whole frames can be compared byte for byte. The source is shared by
// the process; TearDown takes the fixed one away, without which the test that counts distinct ids
// would see a single value.
class FixedMsgId : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MsgIdSource::setSource([] { return qint64(1234567); });
    }
    void TearDown() override { MsgIdSource::setSource(nullptr); }
};

TEST(Crc32, MatchesZlibAndTheCheckValue)
{
    EXPECT_EQ(CRC32::compute(QByteArrayView("123456789")), 0xCBF43926u);
    EXPECT_EQ(CRC32::compute(QByteArrayView()), 0u);
    QByteArray payload(300, '\0');
    // The product passes 255 from i = 37 on and wraps. As 7 is odd, 300 steps run through all 256
    // byte values, including those that are negative as signed char.
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(i * 7);
    EXPECT_EQ(CRC32::compute(QByteArrayView(payload)),
              quint32(crc32(0, reinterpret_cast<const Bytef *>(payload.constData()), 300)));
}

TEST(Crc32, ListFormTakesSignedAndUnsignedBytesAndRejectsOthers)
{
    // -1 and 255 both stand for the byte 0xFF. The values refused below, 256 and -129, lie just
    // outside the unsigned and the signed range of a byte.
    EXPECT_EQ(CRC32::compute(QList<int> { -1, 255 }),
              CRC32::compute(QByteArrayView("\xff\xff", 2)));
    // Caught by hand instead of with EXPECT_THROW because the message must name the offending
    // value.
    try {
        CRC32::compute(QList<int> { 1, 256 });
        FAIL() << "no error";
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), "Invalid value in input: 256");
    }
    EXPECT_THROW(CRC32::compute(QList<int> { -129 }), std::invalid_argument);
}

TEST(TradeFrame, HeartbeatIsSixteenBytesWithType0x99)
{
    PulseData pulse;
    EXPECT_EQ(pulse.parse(), hex("00 00 99 00 00 00 00 00 00 00 00 00 00 00 00 00"));
}

TEST(TradeFrame, LengthAndCrcAreBigEndian)
{
    OmsTradeApi::OrderResp resp;
    resp.set_errormsg(std::string(297, 'x')); // tag + 2-byte length + 297 = 300 bytes
    const QByteArray frame = ByteUtils::packageData(12, &resp);
    // 16 header bytes and 300 of payload.
    ASSERT_EQ(frame.size(), 316);
    EXPECT_EQ(frame.left(2), hex("01 2C"));
    const QByteArray payload = frame.mid(16);
    EXPECT_EQ(frame.left(16), tradeHeader(300, 12, CRC32::compute(QByteArrayView(payload))));
}

TEST(TradeFrame, OverlongPayloadIsRefused)
{
    OmsTradeApi::OrderResp resp;
    // 40000 would still fit an unsigned 16-bit length, so the limit lies lower than the field's
    // width suggests. A refusal gives an empty array, never a shortened frame.
    resp.set_errormsg(std::string(40000, 'x'));
    EXPECT_TRUE(ByteUtils::packageData(12, &resp).isEmpty());
}

TEST(TradeFrame, LoginCarriesUserIdModeAndTokenOnly)
{
    LoginSendData login(QStringLiteral("tk"), 88);
    // 08 58 is field 1 with user id 88, 10 01 is field 2 with the mode, and 1a 02 74 6b is field 3
    // with the two letters "tk": 8 bytes, the length in the header.
    const QByteArray payload = hex("08 58 10 01 1a 02 74 6b");
    EXPECT_EQ(login.parse(), tradeHeader(8, 1, 0x35582f90) + payload);
    // The printed form must not show the token's text.
    EXPECT_FALSE(login.toString().contains(QStringLiteral("tk")));
    EXPECT_TRUE(login.toString().startsWith(QStringLiteral("LoginSendData{token: ")));
    EXPECT_TRUE(login.toString().endsWith(QStringLiteral(", userId: 88}")));
}

TEST_F(FixedMsgId, OrderRequestGoldenBytes)
{
    StockOrderInfo info;
    info.stockId = 77;
    info.orderQty = 500;
    info.orderPrice = 12.34;
    info.userId = 88;
    info.orderDirection = 1;
    info.operatorNo = 88;
    info.priceType = 7; // never sent: the request says 2
    info.orderType = 5;
    StockOrderSendData data(info);
    // 87 ad 4b is the varint of 1234567 (7 + 45 * 128 + 75 * 16384) and f4 03 that of 500. 30 02
    // is the fixed price type, and 39 opens the eight little-endian bytes of the double 12.34.
    // User id and operator number are both 88 here, so the bytes alone cannot show a mix-up of the
    // two.
    const QByteArray payload = hex("08 87 ad 4b 10 58 18 4d 20 01 28 f4 03 30 02 39 ae 47 e1 7a 14 "
                                   "ae 28 40 40 58 48 05 50 01 68 58");
    EXPECT_EQ(data.parse(), tradeHeader(32, 12, 0x0af8ec30) + payload);
    EXPECT_EQ(data.msgId(), 1234567);
    EXPECT_EQ(data.toString(), QStringLiteral("StockOrderSendData"));
}

TEST_F(FixedMsgId, CancelRequestGoldenBytes)
{
    // Replaces the fixture's id with 42, the 2a in the payload; the fixture's TearDown clears this
    // source as well. The order number 555 appears as ab 04, that is 43 + 4 * 128.
    MsgIdSource::setSource([] { return qint64(42); });
    StockCancelOrderInfo info;
    info.userId = 88;
    info.orderNo = 555;
    info.cancelType = 5;
    info.tradeMode = 3;
    StockCancelOrderSendData data(info);
    EXPECT_EQ(data.parse(),
              tradeHeader(15, 13, 0x4592fd4f)
                  + hex("08 2a 10 58 18 ab 04 20 58 28 02 30 01 48 58"));
}

TEST(TradeFrame, MsgIdIsDrawnPerRequestBelowTenMillion)
{
    StockOrderSendData data(StockOrderInfo {});
    QSet<qint64> seen;
    for (int i = 0; i < 50; ++i) {
        // Each parse() draws a new id, even for the same object, and msgId() then tells the one
        // that went into that frame.
        data.parse();
        ASSERT_TRUE(data.msgId());
        EXPECT_GE(*data.msgId(), 0);
        EXPECT_LT(*data.msgId(), 10000000);
        seen.insert(*data.msgId());
    }
    // Leaves room for a few repeated ids among the 50 draws.
    EXPECT_GT(seen.size(), 40);
}

TEST(TradeMessages, EmptyReplyReadsAsAccepted)
{
    OmsTradeApi::OrderResp resp;
    // Protobuf can leave fields at their default out of the bytes, so a reply with code 0 and no
    // text may be empty. It must parse and read as code 0, not as an error.
    ASSERT_TRUE(resp.ParseFromArray("", 0));
    EXPECT_EQ(resp.errorcode(), 0);
    EXPECT_EQ(resp.errormsg(), "");
}

TEST(QuoteFrame, SubscriptionWritesControlAndRealtimeEvenWhenZero)
{
    MQSubscribe subscribe({ QStringLiteral("000001_XSHG"), QStringLiteral("00700") }, 0, 0);
    // The two contracts take 13 and 7 bytes with tag and length, and 10 00 18 00 are the two
    // zeros, written out although they are defaults. That makes 24 bytes, the 0x18 that ends the
    // 8-byte header.
    const QByteArray payload = hex("0a 0b 30 30 30 30 30 31 5f 58 53 48 47 0a 05 30 30 37 30 30 "
                                   "10 00 18 00");
    EXPECT_EQ(subscribe.parse(), hex("00 00 00 00 00 00 00 18") + payload);
}

TEST(QuoteMessages, DecodesPackedBookAndEmptyPayload)
{
    HqMsgReq message;
    // 12 1a opens a nested message of 26 bytes: 7 for the contract, then tag a2 01 (field 20), the
    // length 0x10 and two doubles of 8 bytes each.
    const QByteArray bytes = hex("12 1a 1a 05 30 30 37 30 30 a2 01 10 00 00 00 00 00 00 25 40 cd "
                                 "cc cc cc cc cc 24 40");
    ASSERT_TRUE(message.ParseFromArray(bytes.constData(), int(bytes.size())));
    EXPECT_EQ(message.yshqinfo().contractno1(), "00700");
    ASSERT_EQ(message.yshqinfo().qbidprice_size(), 2);
    EXPECT_EQ(message.yshqinfo().qbidprice(0), 10.5);
    EXPECT_EQ(message.yshqinfo().qbidprice(1), 10.4);

    HqMsgReq empty;
    ASSERT_TRUE(empty.ParseFromArray("", 0));
    // The accessor still returns a message full of defaults when the nested one is absent, so only
    // has_yshqinfo() tells the two situations apart.
    EXPECT_FALSE(empty.has_yshqinfo());
    EXPECT_EQ(empty.yshqinfo().contractno1(), "");
    EXPECT_EQ(empty.yshqinfo().qlastprice(), 0);
    EXPECT_EQ(empty.yshqinfo().qaskqty_size(), 0);

    // A book written by us goes out packed (one tag for the whole list).
    YsHqInfo info;
    info.add_qbidqty(100);
    info.add_qbidqty(200);
    // aa 01 is the tag of field 21 and 03 the byte count; 64 is 100 and c8 01 is 200.
    EXPECT_EQ(QByteArray::fromStdString(info.SerializeAsString()), hex("aa 01 03 64 c8 01"));
}

// Gives the reassembler the size of the whole frame, header included. A negative length is passed
// on as -1 before the 8 is added, because -1 + 8 = 7 would look like a valid size.
qint64 quoteLength(const char *h)
{
    const qint32 n = ByteUtils::quotePayloadLength(h);
    return n < 0 ? -1 : qint64(n) + 8;
}

QList<QByteArray> feed(FrameReassembler &r, const QByteArray &stream, int chunk)
{
    QList<QByteArray> frames;
    for (qsizetype at = 0; at < stream.size(); at += chunk) {
        r.append(QByteArrayView(stream).sliced(at, qMin<qsizetype>(chunk, stream.size() - at)));
        // One chunk can complete several frames, so all are taken before the next append. Each is
        // copied because next() gives a view into the reassembler's storage, which a later append
        // may move.
        while (auto f = r.next())
            frames.append(f->toByteArray());
    }
    return frames;
}

TEST(FrameReassembler, SameFramesWhateverTheChunking)
{
    QList<QByteArray> sent;
    QByteArray stream;
    for (int i = 0; i < 20; ++i) {
        // The payload sizes run 0, 13, 26, 39, 12 and so on, so the first frame is a bare header.
        sent.append(ByteUtils::packageRaw2(QByteArray(i * 13 % 40, char('a' + i))));
        stream += sent.last();
    }
    // Around the 8-byte header: chunks that cut it, match it or pass it by one byte; the largest
    // delivers the whole stream at once.
    for (int chunk : { 1, 2, 7, 8, 9, 100, 100000 }) {
        FrameReassembler r(8, quoteLength);
        EXPECT_EQ(feed(r, stream, chunk), sent) << "chunk " << chunk;
        EXPECT_EQ(r.pending(), 0);
    }
}

TEST(FrameReassembler, WaitsForWholeHeaderAndFrame)
{
    FrameReassembler r(16,
                       [](const char *h) { return qint64(ByteUtils::tradePayloadLength(h)) + 16; });
    // The frame has 40 bytes. The first 15 are one short of the header, the next 10 complete it
    // but bring only 9 of the 24 payload bytes, and the last 15 finish the frame.
    const QByteArray frame = ByteUtils::packageRaw(16, 0, QByteArray(24, 'x'));
    r.append(QByteArrayView(frame).first(15));
    EXPECT_FALSE(r.next());
    r.append(QByteArrayView(frame).sliced(15, 10));
    EXPECT_FALSE(r.next());
    r.append(QByteArrayView(frame).sliced(25));
    auto f = r.next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->toByteArray(), frame);
}

TEST(FrameReassembler, NegativeLengthIsAnErrorUntilCleared)
{
    FrameReassembler r(8, quoteLength);
    // The length field ff ff ff ff reads as -1. Without a usable length the start of the next
    // frame cannot be found, so even a good frame appended afterwards is held back until clear()
    // drops the bytes and the error.
    r.append(hex("00 00 00 00 ff ff ff ff 01 02"));
    EXPECT_FALSE(r.next());
    EXPECT_TRUE(r.hasError());
    r.append(ByteUtils::packageRaw2("ab"));
    EXPECT_FALSE(r.next());
    r.clear();
    r.append(ByteUtils::packageRaw2("ab"));
    EXPECT_TRUE(r.next());
}

// A reader that keeps a backlog, as the quote socket does under a flood: each read adds a
// few frames and only some are taken before the next. Frames come out whole and in order
// across the moves of the unread bytes, and the storage stays within a few times the backlog.
TEST(FrameReassembler, SteadyBacklogKeepsFramesInOrderAndStorageBounded)
{
    FrameReassembler r(8, quoteLength);
    constexpr qsizetype backlog = 64 * 1024;
    int sent = 0;
    int taken = 0;
    qsizetype largest = 0;
    for (int round = 0; round < 2000; ++round) {
        // Reads of 1 to 40 frames of 12 to 70 bytes, cut anywhere.
        QByteArray read;
        // Each payload is its running number padded with blanks, so trimming a frame gives back
        // its place in the order.
        for (int i = 0, n = 1 + round % 40; i < n; ++i, ++sent)
            read += ByteUtils::packageRaw2(QByteArray::number(sent).leftJustified(4 + sent % 59));
        // At most 6 bytes are held back, less than the smallest frame, so only the last frame of a
        // read is split. Its rest arrives after other frames have been taken.
        const qsizetype cut = round % 7;
        r.append(QByteArrayView(read).first(read.size() - cut));
        // Frames are taken only down to the backlog, as a step would.
        while (r.pending() > backlog) {
            const auto frame = r.next();
            // With more than 64 KiB pending and no frame above 70 bytes, a whole frame must be at
            // the front.
            ASSERT_TRUE(frame) << "round " << round;
            ASSERT_EQ(frame->sliced(8).trimmed().toByteArray(), QByteArray::number(taken))
                << "round " << round;
            ++taken;
        }
        r.append(QByteArrayView(read).last(cut));
        largest = qMax(largest, r.capacity());
    }
    while (const auto frame = r.next())
        ASSERT_EQ(frame->sliced(8).trimmed().toByteArray(), QByteArray::number(taken++));
    EXPECT_EQ(taken, sent);
    EXPECT_EQ(r.pending(), 0);
    // 40 * 78 is a little above the largest read, 40 frames of 70 bytes. The limit comes to 274624
    // bytes, while 41000 frames with about 1.7 million bytes pass through, so storage that never
    // gave up the bytes already read would exceed it.
    EXPECT_LE(largest, 4 * (backlog + 40 * 78));
}

} // namespace
