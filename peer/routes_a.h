#pragma once
// The test peer's routes of reference data, logins, settings, version, notices, market data
// and the watch list. Each validates what it receives (session token, required keys and their
// kinds) and answers from StateA.

class PeerServer;

void installRoutesA(PeerServer &peer);
