#include "peer_routes.h"

#include "peer_server.h"

void installPeerRoutes(PeerServer &peer)
{
    // Each endpoint family adds one line here, e.g. installLoginRoutes(peer).
    Q_UNUSED(peer);
}
