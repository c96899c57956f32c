#pragma once
// The test peer: the services-configuration server and the HTTP services of the terminal on
// 127.0.0.1, with every request recorded and faults injectable per path. Routes are added by
// method and path; extra servers (the sockets) and route state are held by it.
//
//     PeerServer peer;
//     peer.start();
//     peer.route("POST", "FinanceAppAPI/user/userLogin", [&](const PeerRequest &request) {
//         if (request.json.value("email").toString().isEmpty())
//             return PeerReply::envelope("1", "no e-mail");
//         return PeerReply::ok(userJson);
//     });
//     peer.injectFault("FinanceAppAPI/user/userLogin", PeerFault::sessionExpired("000002"));

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "common/config/deployment_settings.h"
#include "kit/ordered_json.h"
#include "peer_fault.h"
#include "peer_reply.h"
#include "peer_request.h"

class PeerHttpListener;
class QTcpSocket;

class PeerServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<PeerReply(const PeerRequest &request)>;

    // The peer's own test key and initialisation vector of the services configuration.
    static inline const QByteArray testAesKey = "quorvex-peer-test-key-0123456789";
    static inline const QByteArray testAesIv = "peer-test-iv-016";
    static inline const QString servicesConfigPath = QStringLiteral("yrcrfq/iniosv/h0MjT5c=/5");

    explicit PeerServer(QObject *parent = nullptr);
    ~PeerServer() override;

    // Listens on 127.0.0.1 (0: a free port). False when a port cannot be taken.
    bool start(quint16 httpPort = 0, quint16 configPort = 0);
    quint16 httpPort() const;
    quint16 configPort() const;
    QString httpBaseUrl() const; // "http://127.0.0.1:<http port>/"
    QString configBaseUrl() const; // "http://127.0.0.1:<config port>/"
    // A deployment whose three configuration servers are this peer, with the peer's test key.
    DeploymentSettings deployment() const;

    // Adds or replaces the route of `method` and `path` (no leading "/") on the HTTP services.
    void route(const QString &method, const QString &path, Handler handler);
    void removeRoute(const QString &method, const QString &path);

    // The next `times` requests to `path` ("*": any path) get `fault`; times < 0: all of them.
    void injectFault(const QString &path, const PeerFault &fault, int times = 1);
    void clearFaults();

    QList<PeerRequest> requests() const { return m_requests; }
    QList<PeerRequest> requestsTo(const QString &path) const;
    // The last request to `path`; a default request (empty method) when there is none.
    PeerRequest lastRequest(const QString &path) const;
    int requestCount(const QString &path) const { return int(requestsTo(path).size()); }
    void clearRequests() { m_requests.clear(); }

    // The services configuration: "tradestock", "financeappapi", "hqsocket", "hqdataapistc".
    void setSocketAddress(const QString &name, const QString &host, int port);
    // Replaces the whole configuration object served (tests of failed configurations).
    void setServicesConfig(const kit::OrderedJson &config) { m_configOverride = config; }
    kit::OrderedJson servicesConfig() const;

    // Extra servers (the socket servers): the peer owns them from now on.
    template <class T> T *adopt(T *server)
    {
        server->setParent(this);
        m_servers.append(server);
        return server;
    }
    template <class T> T *server() const
    {
        for (const auto &s : m_servers) {
            if (auto *found = qobject_cast<T *>(s.data()))
                return found;
        }
        return nullptr;
    }

    // State shared by a set of routes, created on first use and held for the peer's life.
    template <class S> S &state()
    {
        auto &slot = m_states[std::type_index(typeid(S))];
        if (!slot)
            slot = std::make_shared<S>();
        return *std::static_pointer_cast<S>(slot);
    }

signals:
    void requestReceived(const PeerRequest &request);

private:
    struct Entry
    {
        QString host;
        int port = 0;
    };
    struct Fault
    {
        PeerFault fault;
        int remaining = 1;
    };

    void dispatch(const PeerRequest &request, QTcpSocket *socket);
    void answer(const PeerRequest &request, QTcpSocket *socket);
    // What the route (or the configuration server) answers to `request`.
    PeerReply routeReply(const PeerRequest &request);
    void deliver(const PeerReply &reply, QTcpSocket *socket, const PeerRequest &request,
                 bool fromRoute);
    std::optional<PeerFault> takeFault(const QString &path);
    PeerReply servicesConfigReply() const;

    PeerHttpListener *m_http = nullptr;
    PeerHttpListener *m_config = nullptr;
    QHash<QString, Handler> m_routes; // "METHOD path"
    QList<QPair<QString, Fault>> m_faults;
    QList<PeerRequest> m_requests;
    QHash<QString, Entry> m_sockets;
    std::optional<kit::OrderedJson> m_configOverride;
    QList<QPointer<QObject>> m_servers;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_states;
};
