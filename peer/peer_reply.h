#pragma once
// What a route of the test peer answers: an envelope, any JSON, raw bytes, or a fault.

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "kit/ordered_json.h"
#include "peer_fault.h"

struct PeerReply
{
    int status = 200;
    QByteArray contentType = "application/json;charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // added to the reply
    std::optional<PeerFault> fault;
    int delayMs = 0; // sent this much later

    // This reply, sent `ms` later.
    PeerReply delayed(int ms) const
    {
        PeerReply copy = *this;
        copy.delayMs = ms;
        return copy;
    }

    // {"code": "0", "msg": msg, "data": data}
    static PeerReply ok(const kit::OrderedJson &data = kit::OrderedJson(),
                        const QString &msg = QStringLiteral("success"));
    // {"code": code, "msg": msg, "data": data}; code may be a text or a number.
    // The same from a Qt JSON value (keys in Qt's sorted order). Written by Qt's own writer: a
    // 20,000-instrument list goes out in milliseconds, not the second an ordered copy takes.
    static PeerReply okJson(const QJsonValue &data, const QString &msg);
    static PeerReply envelope(const kit::OrderedJson &code, const QString &msg,
                              const kit::OrderedJson &data = kit::OrderedJson());
    // Any JSON body, written in its key order.
    static PeerReply json(const kit::OrderedJson &body, int status = 200);
    static PeerReply raw(const QByteArray &body,
                         const QByteArray &contentType = "text/plain;charset=utf-8",
                         int status = 200);
    static PeerReply failWith(const PeerFault &fault);
    // The reply a fault stands for (NoAnswer, Close, Delay, SlowDrip and Truncated pace or
    // cut another reply and have none of their own).
    static PeerReply fromFault(const PeerFault &fault);
};
