#pragma once
// A fault the test peer can answer with instead of (or before) a route's reply.

#include <QByteArray>
#include <QJsonValue>
#include <QString>

struct PeerFault
{
    enum class Kind {
        ErrorEnvelope, // {"code": code, "msg": msg, "data": null}
        NotJson, // 200 with an HTML page
        WrongKind, // 200 with a JSON list where an object is expected
        HttpStatus, // the status (500 by default) with a short body
        Delay, // the normal reply, `delayMs` later
        NoAnswer, // the connection stays open, nothing is sent
        Close, // the connection is closed without an answer
        Redirect, // `status` (307) with Location: `location`
    };

    Kind kind = Kind::ErrorEnvelope;
    QJsonValue code = QStringLiteral("1");
    QString msg = QStringLiteral("error");
    int status = 500;
    int delayMs = 0;
    QString location;

    static PeerFault errorEnvelope(const QJsonValue &code,
                                   const QString &msg = QStringLiteral("error"));
    // "000002", "000003" or the number 100.
    static PeerFault sessionExpired(const QJsonValue &code = QStringLiteral("000003"));
    static PeerFault notJson();
    static PeerFault wrongKind();
    static PeerFault httpStatus(int status = 500);
    static PeerFault delay(int ms);
    static PeerFault noAnswer();
    static PeerFault close();
    static PeerFault redirect(const QString &location, int status = 307);
};
