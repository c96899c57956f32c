#pragma once
// The test peer's trading server. It checks every frame it receives (CRC, zero bytes,
// status), answers the login with a chosen status, answers heartbeats and records their
// times, answers orders and cancels (at once, late, out of order or never) and can follow
// an accepted order with the pushes a real server sends. Pushes and raw bytes can be
// scripted; the transport faults come from ScriptedTcpServer.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <functional>
#include <string>

#include "scripted_tcp_server.h"

class TradeServer : public ScriptedTcpServer
{
    Q_OBJECT
public:
    struct Frame
    {
        quint8 type = 0;
        quint8 status = 0;
        QByteArray payload;
        bool crcOk = false;
        bool reservedZero = false;
        bool decoded = true; // the payload decoded as the message of its type
        qint64 atMs = 0; // since the server started
    };

    enum class ReplyMode { Answer, Never, Reverse };

    explicit TradeServer(QObject *parent = nullptr);

    // Status of the answer to a login (0 accepted; 1, 2, 4 refused; 3 session expired).
    int loginStatus = 0;
    // When set, a login whose token and client id it refuses is answered with status 3.
    std::function<bool(const QString &token, qint64 clientId)> acceptLogin;
    bool answerHeartbeats = true;
    // Answer: reply to each request (after replyDelayMs). Never: no reply. Reverse: hold
    // the replies until reverseBatch requests came, then answer them last first.
    ReplyMode replyMode = ReplyMode::Answer;
    int replyDelayMs = 0;
    int reverseBatch = 2;
    int replyStatus = 0;
    int errorCode = 0;
    QString errorMsg;
    // After an accepted order or cancel: order state, order, position and asset pushes (a
    // cancel gives back what the order held).
    bool pushesAfterOrder = false;
    // An order of an account in the state it went to by itself: filled later (7), or, for a day
    // order that ended at its market's close, cancelled (8) or partly cancelled (9).
    struct PushedOrder
    {
        qint64 orderNo = 0;
        qint64 stockId = 0;
        int direction = 0;
        double price = 0;
        qint64 qty = 0;
        int status = 8;
    };
    // Tells the connections logged in as `userId` that orders of that account changed: the
    // order state and order pushes of each, then the position and asset pushes (what they held
    // moved or is free again).
    void pushOrders(qint64 userId, const QList<PushedOrder> &orders);
    // A pending order that filled later (status 7 at `price`), as pushOrders() tells it.
    void pushFill(qint64 userId, qint64 orderNo, qint64 stockId, int direction, double price,
                  qint64 qty);
    // Tells them that the account's books went on to a new trading day (a market of its
    // positions, or its own), as a broker's settlement notice does: its orders, positions and
    // assets are to be read again.
    void pushSettlement(qint64 userId);
    // Tells them that the account's assets changed (money moved in its records): they are to be
    // read again.
    void pushAssets(qint64 userId);
    // The accounts the connections logged in as, each once.
    QList<qint64> logins() const;

    // As a broker's gateway, the server takes orders and cancels only for the account the
    // connection logged in as: a request that names another account (its userId or unitId),
    // or none, a cancel that names no userId, or a request that comes before an accepted login,
    // is refused with this code and message and carried out nowhere, also where a script would
    // accept it.
    static constexpr int kForeignAccountCode = 1;
    static QString foreignAccountMessage() { return QStringLiteral("委托账户与登录账户不符"); }
    // The account a connection logged in as (its accepted login's clientId); 0 before that.
    qint64 loginOf(const QTcpSocket *client) const { return m_logins.value(client, 0); }

    // The answer to one order or cancel. The defaults of a scripted answer are those of the
    // fields above.
    struct Answer
    {
        int status = 0;
        int errorCode = 0;
        QString errorMsg;
        int delayMs = 0;
        bool never = false; // no answer at all
        bool closeConnection = false; // the connection is closed instead of answering
        // The answer is damaged on its way (the request is still carried out): Payload
        // replaces its payload by bytes that are no OrderResp, Crc spoils its CRC-32.
        enum class Damage { None, Payload, Crc, Empty };
        Damage damage = Damage::None;
    };
    // When set, decides the answer to each order and cancel; `index` counts the requests of
    // that type from 0 since the server started or clearRecords() was called.
    std::function<Answer(quint8 type, int index, const QByteArray &requestPayload)> script;
    // Called for every accepted order or cancel when its answer goes out, before the pushes
    // (orderId is the one the answer carries). The running peer books it in the account.
    std::function<void(quint8 type, const QByteArray &requestPayload, qint64 orderId)> accepted;
    // When set (and no script decides), an order it names a reason for is refused with
    // errorCode 1 and that reason, as a market refuses an order outside its rules.
    std::function<QString(const QByteArray &orderPayload)> refuseOrder;
    // The same for a cancel (an order the account does not hold, say).
    std::function<QString(const QByteArray &cancelPayload)> refuseCancel;
    // When set, the status code of an accepted order as the order lists give it (7 for one
    // that filled at once), which the order push after it carries; 2 when unset or 0. The push
    // after a cancel carries it too (9 for one partly dealt); 8 when unset or 0.
    std::function<int(qint64 userId, qint64 orderId)> orderStatusOf;
    // Which inner-code text the order push names for an instrument id ("00700" when unset).
    std::function<QString(qint64 stockId)> stockCodeOf;

    // Everything received, in order.
    const QList<Frame> &frames() const { return m_frames; }
    QList<Frame> framesOfType(quint8 type) const;
    void clearRecords()
    {
        m_frames.clear();
        m_counts.clear();
    }

    // One frame to every connection.
    void sendFrame(quint8 type, quint8 status, const QByteArray &payload = QByteArray());
    static QByteArray frame(quint8 type, quint8 status, const QByteArray &payload = QByteArray());

signals:
    void frameReceived(quint8 type);

protected:
    void onClientBytes(QTcpSocket *client, const QByteArray &bytes) override;
    void onClientGone(QTcpSocket *client) override;

private:
    void handle(QTcpSocket *client, const Frame &frame);
    void answer(QTcpSocket *client, quint8 type, const QByteArray &requestPayload);
    Answer answerFor(QTcpSocket *client, quint8 type, const QByteArray &requestPayload);
    // True when the order or cancel names the account `client` logged in as, and only that.
    bool ownAccount(const QTcpSocket *client, quint8 type, const QByteArray &requestPayload) const;
    // The answer frame; orderId receives the id it carries.
    QByteArray reply(quint8 type, const QByteArray &requestPayload, const Answer &answer,
                     qint64 *orderId);
    void pushAfterOrder(QTcpSocket *client, const QByteArray &requestPayload);
    // The stock code of an order push (00700 where the server is not told the codes).
    std::string stockCodeFor(qint64 stockId) const;
    // `bytes` to every connection logged in as `userId`.
    void pushTo(qint64 userId, const QByteArray &bytes);
    // `bytes` to every connection logged in as the account `client` logged in as (to `client`
    // alone before a login).
    void pushToAccountOf(QTcpSocket *client, const QByteArray &bytes);
    // After an accepted cancel: the order-state push and the order push of the cancelled order.
    void pushAfterCancel(QTcpSocket *client, const QByteArray &requestPayload);

    QElapsedTimer m_clock;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QHash<const QTcpSocket *, qint64> m_logins;
    struct Held
    {
        quint8 type;
        QByteArray payload;
        Answer answer;
    };
    QList<Held> m_held;
    QHash<quint8, int> m_counts;
    QList<Frame> m_frames;
    qint64 m_nextOrderId = 1000;
};
