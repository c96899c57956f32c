/*
 * Each factory returns a PeerFault by value, with its kind set and the fields that kind needs; the
 * others keep the struct's defaults. Some build on another factory and then change the kind or set
 * actFirst, so a change to errorEnvelope, httpStatus, closeAfterBody or sizedBody reaches those as
 * well. Nothing is sent from here.
 */
#include "peer_fault.h"

// `code` stays a JSON value, so the number 100 goes out as a number and "000003" as text.
PeerFault PeerFault::errorEnvelope(const QJsonValue &code, const QString &msg)
{
    PeerFault f;
    f.kind = Kind::ErrorEnvelope;
    f.code = code;
    f.msg = msg;
    return f;
}

// Its kind is ErrorEnvelope; only the code sets it apart from other errors.
PeerFault PeerFault::sessionExpired(const QJsonValue &code)
{
    return errorEnvelope(code, QStringLiteral("登录过期，请重新登录"));
}

PeerFault PeerFault::notJson()
{
    PeerFault f;
    f.kind = Kind::NotJson;
    return f;
}

PeerFault PeerFault::wrongKind()
{
    PeerFault f;
    f.kind = Kind::WrongKind;
    return f;
}

PeerFault PeerFault::httpStatus(int status)
{
    PeerFault f;
    f.kind = Kind::HttpStatus;
    f.status = status;
    return f;
}

PeerFault PeerFault::delay(int ms)
{
    PeerFault f;
    f.kind = Kind::Delay;
    f.delayMs = ms;
    return f;
}

PeerFault PeerFault::noAnswer()
{
    PeerFault f;
    f.kind = Kind::NoAnswer;
    return f;
}

PeerFault PeerFault::close()
{
    PeerFault f;
    f.kind = Kind::Close;
    return f;
}

PeerFault PeerFault::closeAfterBody()
{
    PeerFault f;
    f.kind = Kind::CloseAfterBody;
    return f;
}

PeerFault PeerFault::actThenClose()
{
    PeerFault f = closeAfterBody();
    f.actFirst = true;
    return f;
}

// For 504 the kind is HttpStatus, the same as httpStatus(504); actFirst alone makes the
// difference.
PeerFault PeerFault::actThenStatus(int status)
{
    PeerFault f = httpStatus(status);
    f.actFirst = true;
    return f;
}

// `status` is shared with HttpStatus and would be 500 by default, so it must be set here.
PeerFault PeerFault::redirect(const QString &location, int status)
{
    PeerFault f;
    f.kind = Kind::Redirect;
    f.location = location;
    f.status = status;
    return f;
}

PeerFault PeerFault::htmlMsg(const QString &markup)
{
    return errorEnvelope(QStringLiteral("1"), markup);
}

PeerFault PeerFault::sizedBody(qint64 bytes)
{
    PeerFault f;
    f.kind = Kind::SizedBody;
    f.bytes = bytes;
    return f;
}

PeerFault PeerFault::nestedBody(int depth)
{
    PeerFault f;
    f.kind = Kind::NestedBody;
    f.depth = depth;
    return f;
}

PeerFault PeerFault::slowDrip(int intervalMs)
{
    PeerFault f;
    f.kind = Kind::SlowDrip;
    f.intervalMs = intervalMs;
    return f;
}

PeerFault PeerFault::emptyOk()
{
    PeerFault f;
    f.kind = Kind::EmptyOk;
    return f;
}

// `bytes` here counts what is kept of the body, not the size of a body to make.
PeerFault PeerFault::truncated(qint64 bytesKept)
{
    PeerFault f;
    f.kind = Kind::Truncated;
    f.bytes = bytesKept;
    return f;
}

PeerFault PeerFault::unreadableData()
{
    PeerFault f;
    f.kind = Kind::UnreadableData;
    return f;
}

// The kind must be set after sizedBody, which puts its own there; the same holds for the factories
// below.
PeerFault PeerFault::chunkedBody(qint64 bytes)
{
    PeerFault f = sizedBody(bytes);
    f.kind = Kind::ChunkedBody;
    return f;
}

PeerFault PeerFault::closeDelimitedBody(qint64 bytes)
{
    PeerFault f = sizedBody(bytes);
    f.kind = Kind::CloseDelimitedBody;
    return f;
}

PeerFault PeerFault::gzipBody(qint64 bytes)
{
    PeerFault f = sizedBody(bytes);
    f.kind = Kind::GzipBody;
    return f;
}

PeerFault PeerFault::deflateBody(qint64 bytes)
{
    PeerFault f = sizedBody(bytes);
    f.kind = Kind::DeflateBody;
    return f;
}

PeerFault PeerFault::rawDeflateBody(qint64 bytes)
{
    PeerFault f = sizedBody(bytes);
    f.kind = Kind::RawDeflateBody;
    return f;
}

PeerFault PeerFault::streamedBody(qint64 bytes)
{
    PeerFault f = sizedBody(bytes);
    f.kind = Kind::StreamedBody;
    return f;
}
