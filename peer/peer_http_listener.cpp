#include "peer_http_listener.h"

#include <QJsonDocument>
#include <QUrl>

namespace {

constexpr qsizetype kMaxHeader = 64 * 1024;
constexpr qsizetype kMaxBody = 64 * 1024 * 1024;

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 413:
        return "Payload Too Large";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        break;
    }
    return "Status";
}

} // namespace

PeerHttpListener::PeerHttpListener(const QString &name, Dispatch dispatch, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_dispatch(std::move(dispatch))
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool PeerHttpListener::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

void PeerHttpListener::write(QTcpSocket *socket, const PeerReply &reply)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    socket->write(serialize(reply));
    socket->disconnectFromHost();
}

QByteArray PeerHttpListener::serialize(const PeerReply &reply)
{
    QByteArray out
        = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    for (const auto &[name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += reply.body;
    return out;
}

void PeerHttpListener::onReadyRead(QTcpSocket *socket)
{
    if (socket->property("quorvexDispatched").toBool()) {
        socket->readAll();
        return;
    }
    QByteArray buffer = socket->property("quorvexBuffer").toByteArray() + socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffer.size() > kMaxHeader)
            write(socket, PeerReply::raw("header too large", "text/plain", 400));
        else
            socket->setProperty("quorvexBuffer", buffer);
        return;
    }

    PeerRequest request;
    request.listener = m_name;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    if (start.size() < 3) {
        write(socket, PeerReply::raw("bad request line", "text/plain", 400));
        return;
    }
    request.method = QString::fromLatin1(start.at(0));
    const QUrl target(QString::fromLatin1(start.at(1)));
    request.path = target.path();
    if (request.path.startsWith(QLatin1Char('/')))
        request.path.remove(0, 1);
    request.query = QUrlQuery(target);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({ name, value });
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    if (length < 0 || length > kMaxBody) {
        write(socket, PeerReply::raw("body too large", "text/plain", 413));
        return;
    }
    if (buffer.size() - headerEnd - 4 < length) {
        socket->setProperty("quorvexBuffer", buffer);
        return;
    }
    socket->setProperty("quorvexBuffer", QVariant());
    socket->setProperty("quorvexDispatched", true);
    request.body = buffer.mid(headerEnd + 4, length);
    const QJsonDocument doc = QJsonDocument::fromJson(request.body);
    if (doc.isObject())
        request.json = doc.object();
    PeerRequest::parseMultipart(request.header("Content-Type"), request.body, request.parts);
    m_dispatch(request, socket);
}
