#include "peer_server.h"

#include <QTcpSocket>
#include <QTimer>

#include "common/config/aes_util.h"
#include "peer_body_faults.h"
#include "peer_http_listener.h"
#include "peer_language.h"

PeerServer::PeerServer(QObject *parent)
    : QObject(parent)
{
    m_http = new PeerHttpListener(
        QStringLiteral("http"), [this](const PeerRequest &r, QTcpSocket *s) { dispatch(r, s); },
        this);
    m_config = new PeerHttpListener(
        QStringLiteral("config"), [this](const PeerRequest &r, QTcpSocket *s) { dispatch(r, s); },
        this);
    m_sockets.insert(QStringLiteral("tradestock"), { QStringLiteral("127.0.0.1"), 0 });
    m_sockets.insert(QStringLiteral("hqsocket"), { QStringLiteral("127.0.0.1"), 0 });
}

PeerServer::~PeerServer() = default;

bool PeerServer::start(quint16 httpPort, quint16 configPort)
{
    return m_http->listen(httpPort) && m_config->listen(configPort);
}

quint16 PeerServer::httpPort() const { return m_http->port(); }

quint16 PeerServer::configPort() const { return m_config->port(); }

QString PeerServer::httpBaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(httpPort());
}

QString PeerServer::configBaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(configPort());
}

DeploymentSettings PeerServer::deployment() const
{
    DeploymentSettings settings;
    settings.productionConfigUrl = configBaseUrl();
    settings.testConfigUrl = configBaseUrl();
    settings.developmentConfigUrl = configBaseUrl();
    settings.aesKey = QString::fromLatin1(testAesKey);
    settings.aesIv = QString::fromLatin1(testAesIv);
    return settings;
}

void PeerServer::route(const QString &method, const QString &path, Handler handler)
{
    m_routes.insert(method.toUpper() + QLatin1Char(' ') + path, std::move(handler));
}

void PeerServer::removeRoute(const QString &method, const QString &path)
{
    m_routes.remove(method.toUpper() + QLatin1Char(' ') + path);
}

void PeerServer::injectFault(const QString &path, const PeerFault &fault, int times)
{
    m_faults.append({ path, Fault { fault, times } });
}

void PeerServer::clearFaults() { m_faults.clear(); }

QList<PeerRequest> PeerServer::requestsTo(const QString &path) const
{
    QList<PeerRequest> out;
    for (const PeerRequest &r : m_requests) {
        if (r.path == path)
            out.append(r);
    }
    return out;
}

PeerRequest PeerServer::lastRequest(const QString &path) const
{
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it) {
        if (it->path == path)
            return *it;
    }
    return {};
}

void PeerServer::setSocketAddress(const QString &name, const QString &host, int port)
{
    m_sockets.insert(name, { host, port });
}

kit::OrderedJson PeerServer::servicesConfig() const
{
    if (m_configOverride)
        return *m_configOverride;
    const auto entry = [](const QString &name, int type, const QString &addr, int port) {
        kit::OrderedJson e = kit::OrderedJson::object();
        e.insert(QStringLiteral("cnf_name"), name);
        e.insert(QStringLiteral("svr_name"), name + QStringLiteral("-peer"));
        e.insert(QStringLiteral("svr_type"), type);
        e.insert(QStringLiteral("svr_addr"), addr);
        e.insert(QStringLiteral("svr_port"), QString::number(port));
        e.insert(QStringLiteral("svr_user"), QStringLiteral("peer"));
        e.insert(QStringLiteral("svr_pwd"), QStringLiteral("peer-password"));
        e.insert(QStringLiteral("remark"), QString());
        return e;
    };
    const QString http = QStringLiteral("http://127.0.0.1");
    const Entry trade = m_sockets.value(QStringLiteral("tradestock"));
    const Entry quote = m_sockets.value(QStringLiteral("hqsocket"));
    kit::OrderedJson data = kit::OrderedJson::array();
    data.append(entry(QStringLiteral("tradestock"), 1, trade.host, trade.port));
    data.append(entry(QStringLiteral("financeappapi"), 2, http, httpPort()));
    data.append(entry(QStringLiteral("hqsocket"), 1, quote.host, quote.port));
    data.append(entry(QStringLiteral("hqdataapistc"), 2, http, httpPort()));
    for (auto it = m_sockets.cbegin(); it != m_sockets.cend(); ++it) {
        if (it.key() != QLatin1String("tradestock") && it.key() != QLatin1String("hqsocket"))
            data.append(entry(it.key(), 1, it->host, it->port));
    }
    kit::OrderedJson config = kit::OrderedJson::object();
    config.insert(QStringLiteral("code"), 0);
    config.insert(QStringLiteral("message"), QStringLiteral("success"));
    config.insert(QStringLiteral("data"), data);
    return config;
}

PeerReply PeerServer::servicesConfigReply() const
{
    const auto cipher = AesUtil::encrypt(servicesConfig().toJson(), testAesKey, testAesIv);
    return PeerReply::raw(cipher.value_or(QString()).toLatin1());
}

std::optional<PeerFault> PeerServer::takeFault(const QString &path)
{
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        auto &[faultPath, fault] = m_faults[i];
        if (faultPath != path && faultPath != QLatin1String("*"))
            continue;
        const PeerFault taken = fault.fault;
        if (fault.remaining > 0 && --fault.remaining == 0)
            m_faults.removeAt(i);
        return taken;
    }
    return std::nullopt;
}

void PeerServer::dispatch(const PeerRequest &request, QTcpSocket *socket)
{
    m_requests.append(request);
    emit requestReceived(request);
    if (const auto fault = takeFault(request.path)) {
        if (fault->actFirst)
            routeReply(request); // carried out; its answer is lost
        deliver(PeerReply::failWith(*fault), socket, request, false);
        return;
    }
    answer(request, socket);
}

void PeerServer::answer(const PeerRequest &request, QTcpSocket *socket)
{
    PeerReply reply = routeReply(request);
    if (!reply.fault && reply.contentType.startsWith("application/json")
        && peer::wantsEnglish(request))
        reply.body = peer::englishReplyBody(reply.body);
    deliver(reply, socket, request, true);
}

PeerReply PeerServer::routeReply(const PeerRequest &request)
{
    if (request.listener == QLatin1String("config")) {
        if (request.method == QLatin1String("GET") && request.path == servicesConfigPath)
            return servicesConfigReply();
        return PeerReply::raw("not found", "text/plain", 404);
    }
    const auto it = m_routes.constFind(request.method + QLatin1Char(' ') + request.path);
    if (it == m_routes.cend()) {
        PeerReply missing = PeerReply::envelope(QStringLiteral("404"),
                                                QStringLiteral("no route for ") + request.path);
        missing.status = 404;
        return missing;
    }
    return (*it)(request);
}

void PeerServer::deliver(const PeerReply &reply, QTcpSocket *socket, const PeerRequest &request,
                         bool fromRoute)
{
    QPointer<QTcpSocket> guarded(socket);
    if (!reply.fault) {
        if (reply.delayMs <= 0) {
            PeerHttpListener::write(socket, reply);
            return;
        }
        QTimer::singleShot(reply.delayMs, this, [guarded, reply] {
            if (guarded)
                PeerHttpListener::write(guarded, reply);
        });
        return;
    }
    const PeerFault &fault = *reply.fault;
    switch (fault.kind) {
    case PeerFault::Kind::NoAnswer:
        return;
    case PeerFault::Kind::Close:
        socket->abort();
        return;
    case PeerFault::Kind::CloseAfterBody:
        // The body was read whole before dispatch; the client sees the end of the stream.
        socket->disconnectFromHost();
        return;
    case PeerFault::Kind::Delay:
        // An injected delay holds the route's own reply; a route that asks for a delay
        // gets an empty success.
        if (fromRoute) {
            deliver(PeerReply::ok().delayed(fault.delayMs), socket, request, true);
            return;
        }
        QTimer::singleShot(fault.delayMs, this, [this, guarded, request] {
            if (guarded)
                answer(request, guarded);
        });
        return;
    case PeerFault::Kind::SlowDrip:
    case PeerFault::Kind::Truncated: {
        // The route's own reply (an empty success when the route itself asks for this).
        PeerReply route = fromRoute ? PeerReply::ok() : routeReply(request);
        if (route.fault)
            route = PeerReply::ok();
        const QByteArray bytes = PeerHttpListener::serialize(route);
        if (fault.kind == PeerFault::Kind::SlowDrip)
            PeerBodyFaults::slowDrip(socket, bytes, fault.intervalMs);
        else
            PeerBodyFaults::truncated(socket, bytes, fault.bytes);
        return;
    }
    case PeerFault::Kind::ChunkedBody:
    case PeerFault::Kind::CloseDelimitedBody:
    case PeerFault::Kind::GzipBody:
    case PeerFault::Kind::DeflateBody:
    case PeerFault::Kind::RawDeflateBody:
        PeerBodyFaults::shaped(socket, fault.kind, PeerBodyFaults::sizedBody(fault.bytes));
        return;
    case PeerFault::Kind::StreamedBody:
        PeerBodyFaults::streamed(socket, fault.bytes);
        return;
    default:
        PeerHttpListener::write(socket, PeerReply::fromFault(fault));
    }
}
