/*
 * Plays the server end of a framed TCP trading protocol. Bytes of each connection are gathered
 * until a whole frame is there; the frame is recorded and signalled, then logins, heartbeats,
 * orders and cancels are answered. An order or cancel first gets a planned answer, from the script
 * or the public fields, then from the account check and the refusal hooks. Sending that answer
 * settles the order number, after which the booking callback runs and the pushes follow. The login
 * kept per connection decides both whose orders it may send and which pushes it hears.
 */
#include "trade_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <utility>
#include <QtEndian>
#include <zlib.h>

#include "services/protobuf/oms_trade_api.pb.h"

namespace {

// Header layout, numbers big-endian: payload length in bytes 0-1, type in 2, status in 3, zeros in
// 4-11, CRC-32 of the payload in 12-15. frame() writes it and onClientBytes() reads it, so both
// must change together.
constexpr int kTradeServerHeader = 16;

// The inner call with Z_NULL yields zlib's starting value. Only the payload is covered, not the
// header; an empty payload gives 0.
quint32 crcOf(const QByteArray &bytes)
{
    return quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(bytes.constData()),
                         uInt(bytes.size())));
}

template <class M> QByteArray encode(const M &message)
{
    return QByteArray::fromStdString(message.SerializeAsString());
}

template <class M> bool decodes(const QByteArray &payload)
{
    M message;
    return message.ParseFromArray(payload.constData(), int(payload.size()));
}

} // namespace

TradeServer::TradeServer(QObject *parent)
    : ScriptedTcpServer(parent)
{
    // Frame times are read from this clock, and QElapsedTimer gives no defined elapsed time before
    // it is started.
    m_clock.start();
}

QByteArray TradeServer::frame(quint8 type, quint8 status, const QByteArray &payload)
{
    QByteArray bytes(kTradeServerHeader, '\0');
    // The length field has 16 bits, so a payload may be at most 65535 bytes long.
    qToBigEndian<quint16>(quint16(payload.size()), bytes.data());
    bytes[2] = char(type);
    bytes[3] = char(status);
    qToBigEndian<quint32>(crcOf(payload), bytes.data() + 12);
    return bytes + payload;
}

void TradeServer::sendFrame(quint8 type, quint8 status, const QByteArray &payload)
{
    sendRaw(frame(type, status, payload));
}

QList<TradeServer::Frame> TradeServer::framesOfType(quint8 type) const
{
    QList<Frame> list;
    for (const Frame &f : m_frames) {
        if (f.type == type)
            list.append(f);
    }
    return list;
}

// Both tables are keyed by the socket's address. A later socket can get the same address, and an
// entry left behind would hand it the old connection's login and half-read bytes.
void TradeServer::onClientGone(QTcpSocket *client)
{
    m_buffers.remove(client);
    m_logins.remove(client);
}

// TCP keeps no frame borders, so one call may bring part of a frame or several. With 40 bytes
// buffered and a first payload of 10, the first 26 bytes are handled and the other 14 wait for
// more.
void TradeServer::onClientBytes(QTcpSocket *client, const QByteArray &bytes)
{
    QByteArray &buffer = m_buffers[client];
    buffer.append(bytes);
    qsizetype offset = 0;
    while (buffer.size() - offset >= kTradeServerHeader) {
        const char *header = buffer.constData() + offset;
        const qint64 length = qFromBigEndian<quint16>(header);
        if (buffer.size() - offset < kTradeServerHeader + length)
            break;
        Frame f;
        f.type = quint8(header[2]);
        f.status = quint8(header[3]);
        f.payload = buffer.mid(offset + kTradeServerHeader, length);
        // The zero-byte, CRC and decoding results are kept in the record for whoever reads
        // frames(); handle() answers by the type and does not look at them.
        f.reservedZero = QByteArrayView(header + 4, 8) == QByteArray(8, '\0');
        f.crcOk = qFromBigEndian<quint32>(header + 12) == crcOf(f.payload);
        f.atMs = m_clock.elapsed();
        switch (f.type) {
        case OmsTradeApi::SYS_OP_INIT:
            f.decoded = decodes<OmsTradeApi::ConnRequest>(f.payload);
            break;
        case OmsTradeApi::ST_OP_ORDER:
            f.decoded = decodes<OmsTradeApi::OrderReq>(f.payload);
            break;
        case OmsTradeApi::ST_OP_CANCEL:
            f.decoded = decodes<OmsTradeApi::CancelReq>(f.payload);
            break;
        default:
            break;
        }
        // The offset moves on and the frame is recorded before it is handled, so a slot of
        // frameReceived already finds the frame in frames().
        offset += kTradeServerHeader + length;
        m_frames.append(f);
        handle(client, f);
        // Handling a frame can end the connection, and onClientGone() then removes its buffer. The
        // reference above would be dangling, and the lookup after the loop would create a new
        // entry for a socket that is gone.
        if (!m_buffers.contains(client))
            return;
    }
    m_buffers[client].remove(0, offset);
}

void TradeServer::handle(QTcpSocket *client, const Frame &f)
{
    emit frameReceived(f.type);
    switch (f.type) {
    case OmsTradeApi::SYS_OP_INIT: {
        int status = loginStatus;
        OmsTradeApi::ConnRequest request;
        const bool read = request.ParseFromArray(f.payload.constData(), int(f.payload.size()));
        // The hook is asked only when the preset status would accept. A refused or unreadable
        // login, or one without a positive client id, also ends the login the connection had
        // before.
        if (acceptLogin && status == 0
            && !acceptLogin(QString::fromStdString(request.token()), request.clientid()))
            status = 3;
        // The connection acts for the account it logged in as, until it logs in again.
        if (status == 0 && read && request.clientid() > 0)
            m_logins.insert(client, request.clientid());
        else
            m_logins.remove(client);
        writeTo(client, frame(f.type, quint8(status)));
        break;
    }
    case OmsTradeApi::SYS_HEART_BEAT:
        if (answerHeartbeats)
            writeTo(client, frame(f.type, 0));
        break;
    case OmsTradeApi::ST_OP_ORDER:
    case OmsTradeApi::ST_OP_CANCEL:
        answer(client, f.type, f.payload);
        break;
    default:
        break; // recorded only
    }
}

// Builds the answer frame when it is sent, not when the request comes, so order numbers follow the
// order of sending. Each order takes the next number, a refused one too; a cancel gives back the
// number it names.
QByteArray TradeServer::reply(quint8 type, const QByteArray &requestPayload, const Answer &answer,
                              qint64 *orderId)
{
    OmsTradeApi::OrderResp resp;
    if (type == OmsTradeApi::ST_OP_ORDER) {
        OmsTradeApi::OrderReq request;
        request.ParseFromArray(requestPayload.constData(), int(requestPayload.size()));
        resp.set_msgid(request.msgid());
        resp.set_orderid(m_nextOrderId++);
    } else {
        OmsTradeApi::CancelReq request;
        request.ParseFromArray(requestPayload.constData(), int(requestPayload.size()));
        resp.set_msgid(request.msgid());
        resp.set_orderid(request.orderid());
    }
    *orderId = resp.orderid();
    resp.set_errorcode(answer.errorCode);
    if (!answer.errorMsg.isEmpty())
        resp.set_errormsg(answer.errorMsg.toStdString());
    // A non-zero status travels in the header alone, with no OrderResp. Payload damage is done
    // before framing, so the CRC matches the damaged bytes; CRC damage is done to the finished
    // frame.
    QByteArray payload = answer.status == 0 ? encode(resp) : QByteArray();
    if (answer.damage == Answer::Damage::Payload)
        payload = QByteArray("\xff\xff\xff", 3); // a truncated field key
    if (answer.damage == Answer::Damage::Empty)
        payload.clear();
    QByteArray bytes = frame(type, quint8(answer.status), payload);
    // Byte 15 is the last byte of the CRC; XOR with a non-zero value is sure to change it.
    if (answer.damage == Answer::Damage::Crc)
        bytes[15] = char(bytes[15] ^ 0x5a);
    return bytes;
}

bool TradeServer::ownAccount(const QTcpSocket *client, quint8 type,
                             const QByteArray &requestPayload) const
{
    const qint64 login = loginOf(client);
    qint64 userId = 0;
    qint64 unitId = 0;
    if (type == OmsTradeApi::ST_OP_ORDER) {
        OmsTradeApi::OrderReq request;
        if (!request.ParseFromArray(requestPayload.constData(), int(requestPayload.size())))
            return false;
        userId = request.userid();
        unitId = request.unitid();
    } else {
        OmsTradeApi::CancelReq request;
        if (!request.ParseFromArray(requestPayload.constData(), int(requestPayload.size())))
            return false;
        userId = request.userid();
        unitId = request.unitid();
    }
    // At least one of the two ids must be given, and each one given must equal the login. For
    // login 1401, an order with user 1401 and unit 0 passes; user 1401 with unit 1402 does not.
    if (login <= 0 || (userId <= 0 && unitId <= 0))
        return false;
    // A cancel acts on the orders of the account it names as its user.
    if (type == OmsTradeApi::ST_OP_CANCEL && userId <= 0)
        return false;
    return (userId <= 0 || userId == login) && (unitId <= 0 || unitId == login);
}

// Decides the answer without sending it. A failure from the script or the fields stands as it is;
// an acceptance must still pass the account check. The refusal hooks come last and are skipped for
// a script, so a script can accept what the market or the ledger would refuse.
TradeServer::Answer TradeServer::answerFor(QTcpSocket *client, quint8 type,
                                           const QByteArray &requestPayload)
{
    // A type not yet counted starts at 0 in the hash, so the first request of each type has index
    // 0. It counts without a script too.
    const int index = m_counts[type]++;
    Answer answer;
    if (script) {
        answer = script(type, index, requestPayload);
    } else {
        answer.status = replyStatus;
        answer.errorCode = errorCode;
        answer.errorMsg = errorMsg;
        answer.delayMs = replyDelayMs;
        answer.never = replyMode == ReplyMode::Never;
    }
    if (answer.status != 0 || answer.errorCode != 0)
        return answer;
    if (!ownAccount(client, type, requestPayload)) {
        answer.errorCode = kForeignAccountCode;
        answer.errorMsg = foreignAccountMessage();
        return answer;
    }
    if (script)
        return answer;
    QString reason;
    if (type == OmsTradeApi::ST_OP_ORDER && refuseOrder)
        reason = refuseOrder(requestPayload);
    else if (type == OmsTradeApi::ST_OP_CANCEL && refuseCancel)
        reason = refuseCancel(requestPayload);
    // The status stays 0 here: the refusal goes in the OrderResp, which reply() encodes only for
    // status 0.
    if (!reason.isEmpty()) {
        answer.errorCode = 1;
        answer.errorMsg = reason;
    }
    return answer;
}

// Plans the answer at once but may send it later. The refusal hooks therefore judge the request
// when it arrives, while booking happens when the answer goes out. A request that is never
// answered, or whose connection is closed instead, is not booked.
void TradeServer::answer(QTcpSocket *client, quint8 type, const QByteArray &requestPayload)
{
    const Answer planned = answerFor(client, type, requestPayload);
    if (planned.never)
        return;
    // The socket may be deleted while a delayed answer waits; the QPointer then turns null and the
    // timer's code does nothing.
    QPointer<QTcpSocket> target(client);
    if (planned.closeConnection) {
        QTimer::singleShot(qMax(0, planned.delayMs), this, [target] {
            if (target)
                target->disconnectFromHost();
        });
        return;
    }
    const auto isAccepted = [](const Answer &a) { return a.status == 0 && a.errorCode == 0; };
    // Replies are held until the batch is full, then sent from the last to the first. With a batch
    // of 2 on a new server, orders A and B are answered B with 1000, then A with 1001. This mode
    // uses no delay and sends no pushes after the answers.
    if (replyMode == ReplyMode::Reverse) {
        m_held.append({ type, requestPayload, planned });
        if (m_held.size() < reverseBatch)
            return;
        // The list is emptied before anything is sent, so a request arriving meanwhile starts a
        // new batch.
        const QList<Held> held = std::exchange(m_held, {});
        for (qsizetype i = held.size() - 1; i >= 0; --i) {
            qint64 orderId = 0;
            writeTo(client, reply(held[i].type, held[i].payload, held[i].answer, &orderId));
            if (accepted && isAccepted(held[i].answer))
                accepted(held[i].type, held[i].payload, orderId);
        }
        return;
    }
    const bool ok = isAccepted(planned);
    const bool push = pushesAfterOrder && ok;
    // The order of steps matters: reply() settles the order number, the callback books under it,
    // and the push then reads the booked status through orderStatusOf. Pushing before booking
    // would miss that status. If the client has gone, nothing is booked either.
    auto send = [this, target, type, planned, push, requestPayload, ok] {
        if (!target)
            return;
        qint64 orderId = 0;
        writeTo(target, reply(type, requestPayload, planned, &orderId));
        if (ok && accepted)
            accepted(type, requestPayload, orderId);
        if (push && type == OmsTradeApi::ST_OP_ORDER)
            pushAfterOrder(target, requestPayload);
        else if (push && type == OmsTradeApi::ST_OP_CANCEL)
            pushAfterCancel(target, requestPayload);
    };
    if (planned.delayMs > 0)
        QTimer::singleShot(planned.delayMs, this, send);
    else
        send();
}

void TradeServer::pushAfterCancel(QTcpSocket *client, const QByteArray &requestPayload)
{
    OmsTradeApi::CancelReq request;
    request.ParseFromArray(requestPayload.constData(), int(requestPayload.size()));
    OmsTradeApi::OrderInfo info;
    info.set_unitid(request.unitid());
    info.set_orderno(request.orderid());
    // The status the order lists give the cancelled order (9 for one partly dealt).
    const int listed = orderStatusOf ? orderStatusOf(loginOf(client), request.orderid()) : 0;
    info.set_orderstatus(listed > 0 ? listed : 8);
    info.set_userid(request.userid());
    // What the order held back is free again: the positions and the assets changed too.
    QByteArray bytes = frame(OmsTradeApi::ST_MSG_STATE, 0);
    bytes += frame(OmsTradeApi::ST_MSG_ORDER, 0, encode(info));
    bytes += frame(OmsTradeApi::ST_MSG_POSITION, 0);
    bytes += frame(OmsTradeApi::ST_MSG_ASSET, 0);
    pushToAccountOf(client, bytes);
}

std::string TradeServer::stockCodeFor(qint64 stockId) const
{
    return stockCodeOf ? stockCodeOf(stockId).toStdString() : std::string("00700");
}

void TradeServer::pushFill(qint64 userId, qint64 orderNo, qint64 stockId, int direction,
                           double price, qint64 qty)
{
    pushOrders(userId, { { orderNo, stockId, direction, price, qty, 7 } });
}

// Position and asset frames come once, after all the orders: two orders make six frames, two for
// each order and two at the end. An empty list would still send those last two.
void TradeServer::pushOrders(qint64 userId, const QList<PushedOrder> &orders)
{
    QByteArray bytes;
    for (const PushedOrder &order : orders) {
        OmsTradeApi::OrderInfo info;
        info.set_orderdirection(order.direction);
        info.set_stockcode(stockCodeFor(order.stockId));
        info.set_orderprice(order.price);
        info.set_orderno(order.orderNo);
        info.set_orderamount(order.qty);
        info.set_orderstatus(order.status);
        info.set_stockid(order.stockId);
        info.set_userid(userId);
        bytes += frame(OmsTradeApi::ST_MSG_STATE, 0);
        bytes += frame(OmsTradeApi::ST_MSG_ORDER, 0, encode(info));
    }
    bytes += frame(OmsTradeApi::ST_MSG_POSITION, 0);
    bytes += frame(OmsTradeApi::ST_MSG_ASSET, 0);
    pushTo(userId, bytes);
}

void TradeServer::pushSettlement(qint64 userId)
{
    pushTo(userId, frame(OmsTradeApi::SYS_SETTLE_NOTIC, 0));
}

void TradeServer::pushAssets(qint64 userId) { pushTo(userId, frame(OmsTradeApi::ST_MSG_ASSET, 0)); }

// Two connections of one account give its id once; the order follows the hash and is not fixed.
QList<qint64> TradeServer::logins() const
{
    QList<qint64> out;
    for (const qint64 uid : m_logins) {
        if (uid > 0 && !out.contains(uid))
            out.append(uid);
    }
    return out;
}

void TradeServer::pushTo(qint64 userId, const QByteArray &bytes)
{
    // Only the owner's connections hear of the account's orders.
    for (QTcpSocket *client : clients()) {
        if (loginOf(client) == userId)
            writeTo(client, bytes);
    }
}

void TradeServer::pushToAccountOf(QTcpSocket *client, const QByteArray &bytes)
{
    // Every session of the account hears of an order or a cancel, not only the one that sent it
    // (a client logged in on two machines); a connection a script answers without a login hears
    // of its own.
    const qint64 owner = loginOf(client);
    // Without this test a missing login would become account 0, and pushTo() would match every
    // connection that has not logged in, as loginOf() gives 0 for each.
    if (owner > 0)
        pushTo(owner, bytes);
    else
        writeTo(client, bytes);
}

void TradeServer::pushAfterOrder(QTcpSocket *client, const QByteArray &requestPayload)
{
    OmsTradeApi::OrderReq request;
    request.ParseFromArray(requestPayload.constData(), int(requestPayload.size()));
    OmsTradeApi::OrderInfo info;
    info.set_unitid(request.unitid());
    info.set_orderdirection(request.orderdirection());
    info.set_stockcode(stockCodeFor(request.stockid()));
    info.set_orderprice(request.orderprice());
    // The counter already points to the next order, so the one just answered is one below: after
    // order 1000 it stands at 1001. This holds only because the push directly follows reply() in
    // the same send step.
    info.set_orderno(m_nextOrderId - 1);
    info.set_ordertype(request.ordertype());
    info.set_orderamount(request.orderqty());
    // The status the order lists give the booked order (filled at once: 7).
    const int listed = orderStatusOf ? orderStatusOf(loginOf(client), m_nextOrderId - 1) : 0;
    info.set_orderstatus(listed > 0 ? listed : 2);
    info.set_stockid(request.stockid());
    info.set_userid(request.userid());
    QByteArray bytes = frame(OmsTradeApi::ST_MSG_STATE, 0);
    bytes += frame(OmsTradeApi::ST_MSG_ORDER, 0, encode(info));
    bytes += frame(OmsTradeApi::ST_MSG_POSITION, 0);
    bytes += frame(OmsTradeApi::ST_MSG_ASSET, 0);
    pushToAccountOf(client, bytes);
}
