#pragma once
// Options of the quorvex-peer program that shape the demo data, so that screens which only
// appear for some accounts can be seen against the running peer:
//   --demo-reminders       both entry reminders after login (periodic review, financing expiry)
//   --annual-state N       the demo user's periodic-review state (0 none, 1 due, 2 rejected)
//   --expire-remind N      1: the demo trade account's financing contract is about to expire

#include <QString>

class QCommandLineParser;
class PeerServer;

namespace peer {

void addDemoOptions(QCommandLineParser &parser);
// Applies the options to the peer's demo data; false (and `error` says why) for a bad value.
bool applyDemoOptions(const QCommandLineParser &parser, PeerServer &server, QString *error);

// Control of the running peer program over its HTTP port (loopback only):
//   POST PeerControl/expireSessions   ends every session, as a server that logged everyone
//                                     out: the next request of a terminal gets "000002".
void installControlRoutes(PeerServer &server);

} // namespace peer
