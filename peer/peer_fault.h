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
        Close, // the connection is reset without an answer, once the request was read
        CloseAfterBody, // the request read whole, the connection closed in order, no answer
        Redirect, // `status` (307) with Location: `location`
        SizedBody, // 200 with a valid envelope of exactly `bytes` bytes
        NestedBody, // 200 with an envelope whose data is lists nested `depth` deep
        SlowDrip, // the route's reply, one byte every `intervalMs`
        EmptyOk, // 200 with an empty body
        Truncated, // the route's reply with its full length announced, cut after `bytes` bytes
        UnreadableData, // 200 with a success envelope whose data is a text, not a record or list
        ChunkedBody, // as SizedBody, sent in chunks without a length (Transfer-Encoding: chunked)
        CloseDelimitedBody, // as SizedBody, without a length: the body ends when the peer closes
        GzipBody, // as SizedBody, gzip-compressed (Content-Encoding: gzip, the compressed length)
        DeflateBody, // as GzipBody, a zlib stream (Content-Encoding: deflate)
        RawDeflateBody, // as GzipBody, bare deflate data (Content-Encoding: deflate)
        StreamedBody, // `bytes` of chunked body made as it is sent, as fast as the client takes it
    };

    Kind kind = Kind::ErrorEnvelope;
    QJsonValue code = QStringLiteral("1");
    QString msg = QStringLiteral("error");
    int status = 500;
    int delayMs = 0;
    QString location;
    qint64 bytes = 0;
    int depth = 0;
    int intervalMs = 0;
    // The route runs first, so the server carries the request out before the fault answers.
    bool actFirst = false;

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
    // What a server does that acts on a request and goes away before it answers.
    static PeerFault closeAfterBody();
    // A server that carries the request out and loses the connection before it answers.
    static PeerFault actThenClose();
    // A gateway that answers `status` (502, 503, 504) after the server behind it acted.
    static PeerFault actThenStatus(int status);
    static PeerFault redirect(const QString &location, int status = 307);
    // An error envelope whose "msg" is markup (by default a picture of a local file).
    static PeerFault htmlMsg(const QString &markup = defaultMarkup);
    static PeerFault sizedBody(qint64 bytes);
    static PeerFault nestedBody(int depth);
    static PeerFault slowDrip(int intervalMs);
    static PeerFault emptyOk();
    static PeerFault truncated(qint64 bytesKept);
    // A success the client cannot read: {"code":"0","msg":"success","data":"unreadable"}.
    static PeerFault unreadableData();
    // A valid envelope of exactly `bytes` bytes in the other reply shapes: chunked, ended by
    // closing the connection, or compressed (`bytes` is the size once decompressed): gzip,
    // deflate as a zlib stream, or deflate as the bare data some servers send.
    static PeerFault chunkedBody(qint64 bytes);
    static PeerFault closeDelimitedBody(qint64 bytes);
    static PeerFault gzipBody(qint64 bytes);
    static PeerFault deflateBody(qint64 bytes);
    static PeerFault rawDeflateBody(qint64 bytes);
    // A chunked reply of `bytes` bytes (hundreds of megabytes if need be) written as fast as the
    // connection takes it and never held whole by the peer; it stops when the client goes away.
    static PeerFault streamedBody(qint64 bytes);

    static inline const QString defaultMarkup
        = QStringLiteral("<img src=\"/etc/hostname\"><b style=\"font-size:40px\">系统维护</b>");
};
