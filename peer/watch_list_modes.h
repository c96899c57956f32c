#pragma once
// Watch-list replies of other shapes than one list of the user's entries: an empty list, two
// lists of kind 3, none of kind 3, entries of every market kind and an unknown one, a code
// the instrument list does not hold, an entry listed twice and a list of more than 100
// entries. Each shape has a demo user of its own (password as the other demo users); tests
// can give any user a shape.

#include <QHash>
#include <QJsonArray>
#include <QString>

class PeerServer;

namespace peer {

class StateA;
struct DemoUser;

enum class WatchListShape {
    Plain, // one list of kind 3 with the user's entries, and an empty list of kind 1
    EmptyGroup, // one list of kind 3 without entries
    TwoGroups, // two lists of kind 3 (00700 and AAPL, then 600000 and 00005), one of kind 1
    NoListGroup, // lists of kinds 1 and 2 only
    EntryTypes, // entries of kinds 1, 2, 3 and 5
    UnknownCode, // 00700, an inner code no instrument has, AAPL
    Duplicate, // 00700, AAPL, 00700
    Many, // 120 entries: the listed instruments over and over
};

struct WatchListModes
{
    // Shapes by user id; users not in it get Plain.
    QHash<qint64, WatchListShape> shapes;

    WatchListShape shapeOf(qint64 userId) const
    {
        return shapes.value(userId, WatchListShape::Plain);
    }
    // The groups of a reply of that shape for `user`.
    static QJsonArray groups(const StateA &state, const DemoUser &user, WatchListShape shape);
    // Demo users, one per shape but Plain: e-mail and shape.
    struct DemoShape
    {
        const char *email;
        WatchListShape shape;
    };
    static const DemoShape demoShapes[7];
    static constexpr int kManyEntries = 120;
    // Inner code of the UnknownCode entry.
    static QString unknownCode() { return QStringLiteral("99999_XHKG"); }
};

// The watch-list route with its shapes, and the demo users of the shapes.
void installWatchListModes(PeerServer &peer);

} // namespace peer
