#pragma once
// The test peer's routes of the securities account: positions, assets, orders, deals, the
// lending pool, funds movements, statements, uploads, option contracts, trading rules,
// algorithmic orders, bank cards and financing contracts. Each validates what it receives
// (session token, required keys and their kinds, the account's own ids) and answers from
// StateB.

class PeerServer;

void installRoutesB(PeerServer &peer);
