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
    // Appends `count` running TWAP parents (a list long enough to scroll).
    static void seedMany(PeerAccount &account, const QDateTime &now, int count = 40);
    // Files the first child order of a new parent (uid `uid`) in `instrument` (a row of the
    // instrument list; nothing is filed for an empty one): a working order of one lot-sized
    // slice at the parent's price.
    static void fileFirstSlice(const StateA &a, PeerAccount &account, StateB &state,
                               const QJsonObject &instrument, qint64 uid, bool buy, double price,
                               qint64 num);
};

void installAlgoModes(PeerServer &peer);

} // namespace peer
