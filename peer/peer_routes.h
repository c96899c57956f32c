#pragma once
// The endpoint catalogue of the test peer: each set of routes installs itself here.

class PeerServer;

// Adds every route the peer answers with state (the configuration server needs none).
void installPeerRoutes(PeerServer &peer);
