#pragma once
// A demo user with algorithmic trading switched on, whose account holds parent orders in every
// status the algorithmic-order tab tells apart ("1", "2", "3", "" and none), one row each
// without "uid", "innerCode", "algoName" and "id", and child orders of its running parents.
// The user signs in like the demo user.

#include <QDateTime>
#include <QJsonObject>
#include <QString>

class PeerServer;

namespace peer {

struct PeerAccount;
class StateA;
class StateB;

struct AlgoModes
{
    static QString email() { return QStringLiteral("algo-demo@quorvex.test"); }
    static constexpr qint64 kUserId = 1701;
    // The "uid" of the first seeded parent; the others follow it.
    static constexpr qint64 kFirstUid = 915010001;

    // Fills the account with the seeded parents and their child orders, booked as every order
    // is (a dealt child's deal and position, a working child's hold).
    static void seed(const StateA &a, StateB &b, PeerAccount &account, const QDateTime &now);
    // Appends `count` paused TWAP parents (a list long enough to scroll).
    static void seedMany(const StateB &b, PeerAccount &account, const QDateTime &now,
                         int count = 40);
};

void installAlgoModes(PeerServer &peer);

} // namespace peer
