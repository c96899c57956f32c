#include "peer_reply.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "peer_body_faults.h"

PeerReply PeerReply::ok(const kit::OrderedJson &data, const QString &msg)
{
    return envelope(QStringLiteral("0"), msg, data);
}

namespace {
// One JSON value as compact text (QJsonDocument holds only arrays and objects).
QByteArray compactText(const QJsonValue &value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}
} // namespace

PeerReply PeerReply::okJson(const QJsonValue &data, const QString &msg)
{
    PeerReply reply;
    reply.body
        = "{\"code\":\"0\",\"msg\":" + compactText(msg) + ",\"data\":" + compactText(data) + "}";
    return reply;
}

PeerReply PeerReply::envelope(const kit::OrderedJson &code, const QString &msg,
                              const kit::OrderedJson &data)
{
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert(QStringLiteral("code"), code);
    body.insert(QStringLiteral("msg"), msg);
    body.insert(QStringLiteral("data"), data);
    return json(body);
}

PeerReply PeerReply::json(const kit::OrderedJson &body, int status)
{
    PeerReply reply;
    reply.status = status;
    reply.body = body.toJson();
    return reply;
}

PeerReply PeerReply::raw(const QByteArray &body, const QByteArray &contentType, int status)
{
    PeerReply reply;
    reply.status = status;
    reply.contentType = contentType;
    reply.body = body;
    return reply;
}

PeerReply PeerReply::failWith(const PeerFault &fault)
{
    PeerReply reply;
    reply.fault = fault;
    return reply;
}

PeerReply PeerReply::fromFault(const PeerFault &fault)
{
    switch (fault.kind) {
    case PeerFault::Kind::ErrorEnvelope:
        return envelope(kit::OrderedJson::fromJsonValue(fault.code), fault.msg);
    case PeerFault::Kind::NotJson:
        return raw("<html><body>Service unavailable</body></html>", "text/html;charset=utf-8");
    case PeerFault::Kind::WrongKind:
        return raw("[1,2,3]", "application/json;charset=utf-8");
    case PeerFault::Kind::HttpStatus:
        return raw("{\"code\":\"500\",\"msg\":\"Internal Server Error\"}",
                   "application/json;charset=utf-8", fault.status);
    case PeerFault::Kind::Redirect: {
        PeerReply reply = raw(QByteArray(), "text/plain", fault.status);
        reply.headers.append({ "Location", fault.location.toUtf8() });
        return reply;
    }
    case PeerFault::Kind::SizedBody:
        return raw(PeerBodyFaults::sizedBody(fault.bytes), "application/json;charset=utf-8");
    case PeerFault::Kind::NestedBody:
        return raw(PeerBodyFaults::nestedBody(fault.depth), "application/json;charset=utf-8");
    case PeerFault::Kind::EmptyOk:
        return raw(QByteArray(), "application/json;charset=utf-8");
    case PeerFault::Kind::UnreadableData:
        return raw("{\"code\":\"0\",\"msg\":\"success\",\"data\":\"unreadable\"}",
                   "application/json;charset=utf-8");
    case PeerFault::Kind::Delay:
    case PeerFault::Kind::NoAnswer:
    case PeerFault::Kind::Close:
    case PeerFault::Kind::CloseAfterBody:
    case PeerFault::Kind::SlowDrip:
    case PeerFault::Kind::Truncated:
    case PeerFault::Kind::ChunkedBody:
    case PeerFault::Kind::CloseDelimitedBody:
    case PeerFault::Kind::GzipBody:
    case PeerFault::Kind::DeflateBody:
    case PeerFault::Kind::RawDeflateBody:
    case PeerFault::Kind::StreamedBody:
        break;
    }
    return raw(QByteArray(), "text/plain", 204);
}
