#pragma once
// A demo account whose positions cover the close-out rules: Hong Kong ticks of 0.01 and 0.05,
// an A-share and a US price, a quantity below the minimum, an instrument of stock type 5, a
// short position with a negative closable quantity, a zero quantity, an inner code listed
// twice and an instrument without trading rules. The user signs in like the demo user.

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class PeerServer;

namespace peer {

class StateB;

struct PositionModes
{
    static QString email() { return QStringLiteral("positions@quorvex.test"); }
    static constexpr qint64 kUserId = 1401;
    // Instrument ids of the rows, in the reply's order.
    static constexpr qint64 kHkCent = 40001; // 3.45, tick 0.01, 1,250 held, lot 100
    static constexpr qint64 kHkNickel = 40002; // 25.55, tick 0.05
    static constexpr qint64 kAShare = 40003; // 12.345
    static constexpr qint64 kUs = 40004; // 45.67, 50 held, minimum 100
    static constexpr qint64 kType5 = 40005; // stock type 5, 1,250 held
    static constexpr qint64 kShort = 40006; // short, closable -300
    static constexpr qint64 kZero = 40007; // nothing closable
    static constexpr qint64 kNoRules = 40008; // queryMinChange refuses it

    // The rows of the account (the first inner code comes again last).
    static QJsonArray positions();
    // The trading rules of the instruments above (none for kNoRules), by id text.
    static QHash<QString, QJsonObject> rules();
};

// The user, its account and the rules.
void installPositionModes(PeerServer &peer);

} // namespace peer
