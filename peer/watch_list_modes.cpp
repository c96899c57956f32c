/*
 * Answers the watch-list query with a group layout chosen per user. At install, a table of demo
 * accounts is walked: accounts that StateA lacks are added, and the shape of each is recorded
 * under its user id. On a request the token leads to a user, the user's id to a shape, and the
 * shape to groups built afresh from StateA's instruments. A shape changed between requests
 * therefore shows in the next reply.
 */
#include "watch_list_modes.h"

#include <QJsonObject>

#include "peer_server.h"
#include "state_a.h"

namespace peer {

// Row order sets the ids of newly added users: the fourth row gets 1101 + 3 = 1104. The length is
// also fixed in the header, so a new row needs both changed.
const WatchListModes::DemoShape WatchListModes::demoShapes[7] = {
    { "watch-empty@quorvex.test", WatchListShape::EmptyGroup },
    { "watch-two@quorvex.test", WatchListShape::TwoGroups },
    { "watch-none@quorvex.test", WatchListShape::NoListGroup },
    { "watch-types@quorvex.test", WatchListShape::EntryTypes },
    { "watch-unknown@quorvex.test", WatchListShape::UnknownCode },
    { "watch-duplicate@quorvex.test", WatchListShape::Duplicate },
    { "watch-many@quorvex.test", WatchListShape::Many },
};

namespace {

constexpr qint64 kFirstDemoId = 1101;

// A watch-list entry: the instrument as a list gives it, without "tradeState", "stockType"
// never null.
QJsonObject entryOf(const StateA &state, const QJsonObject &listed)
{
    QJsonObject instrument = state.listRow(listed);
    instrument.remove("tradeState");
    // Only an explicit null is replaced; a missing key reads as undefined, not null, and stays
    // missing.
    if (instrument.value("stockType").isNull())
        instrument.insert("stockType", 0);
    return instrument;
}

// Keeps the order and repeats of the codes given, which Duplicate relies on. A code without an
// instrument is skipped, so the list can be shorter than the codes.
QJsonArray entries(const StateA &state, const QStringList &innerCodes)
{
    QJsonArray list;
    for (const QString &code : innerCodes)
        if (const QJsonObject *s = state.instrumentByInnerCode(code))
            list.append(entryOf(state, *s));
    return list;
}

QJsonObject group(int type, const QJsonArray &list)
{
    return QJsonObject { { "type", type }, { "list", list } };
}

} // namespace

QJsonArray WatchListModes::groups(const StateA &state, const DemoUser &user, WatchListShape shape)
{
    switch (shape) {
    // The only shape that depends on the user's own entries; the others ignore `user`.
    case WatchListShape::Plain:
        return state.watchListGroups(user);
    case WatchListShape::EmptyGroup:
        return QJsonArray { group(3, QJsonArray()) };
    case WatchListShape::TwoGroups:
        return QJsonArray { group(3, entries(state, { "00700_XHKG", "AAPL_XNAS" })),
                            group(1, entries(state, { "00939_XHKG" })),
                            group(3, entries(state, { "600000_XSHG", "00005_XHKG" })) };
    case WatchListShape::NoListGroup:
        return QJsonArray { group(1, entries(state, { "00700_XHKG" })),
                            group(2, entries(state, { "AAPL_XNAS" })) };
    case WatchListShape::EntryTypes: {
        QJsonArray list = entries(state, { "00700_XHKG", "AAPL_XNAS", "600000_XSHG" });
        QJsonObject other = entries(state, { "00005_XHKG" }).first().toObject();
        other.insert("type", 5);
        list.append(other);
        return QJsonArray { group(3, list) };
    }
    case WatchListShape::UnknownCode: {
        QJsonArray list = entries(state, { "00700_XHKG" });
        // A copy of the 00700 entry, so the unknown one keeps every other field of a real entry;
        // the one already in the list is unchanged.
        QJsonObject unknown = list.first().toObject();
        unknown.insert("id", 99999);
        unknown.insert("name", QStringLiteral("未知合约"));
        unknown.insert("code", QStringLiteral("99999"));
        unknown.insert("innerCode", unknownCode());
        list.append(unknown);
        // Appended one by one, since appending the array itself would nest it as a single element.
        for (const QJsonValue &v : entries(state, { "AAPL_XNAS" }))
            list.append(v);
        return QJsonArray { group(3, list) };
    }
    case WatchListShape::Duplicate:
        return QJsonArray { group(3, entries(state, { "00700_XHKG", "AAPL_XNAS", "00700_XHKG" })) };
    case WatchListShape::Many: {
        QJsonArray listed;
        for (const QJsonObject &g : state.marketGroups)
            for (const QJsonValue &v : g.value("stockList").toArray())
                listed.append(v);
        QJsonArray list;
        // Wraps round the listed instruments: with 50 of them, entries 100 to 119 repeat the first
        // 20. The empty check also keeps the remainder from dividing by zero.
        for (int i = 0; !listed.isEmpty() && i < kManyEntries; ++i)
            list.append(entryOf(state, listed.at(i % listed.size()).toObject()));
        return QJsonArray { group(3, list) };
    }
    }
    return QJsonArray();
}

void installWatchListModes(PeerServer &peer)
{
    StateA &state = peer.state<StateA>();
    WatchListModes &modes = peer.state<WatchListModes>();
    qint64 id = kFirstDemoId;
    for (const WatchListModes::DemoShape &demo : WatchListModes::demoShapes) {
        const QString email = QString::fromLatin1(demo.email);
        if (!state.userByEmail(email)) {
            DemoUser user;
            user.id = id;
            user.email = email;
            user.passwordMd5 = StateA::md5(StateA::demoPassword());
            user.realName = QStringLiteral("自选样本");
            state.users.append(user);
        }
        // Looked up again because a user that already existed keeps its own id, which may differ
        // from the counter.
        modes.shapes.insert(state.userByEmail(email)->id, demo.shape);
        // Advances for existing users too, so an id depends only on the row.
        ++id;
    }

    // The handler holds `peer` by reference, so the peer must outlive the route.
    peer.route("POST", "FinanceAppAPI/trade/queryUserOptionalCommodity",
               [&peer](const PeerRequest &request) {
                   StateA &s = peer.state<StateA>();
                   const DemoUser *user
                       = s.userByToken(request.json.value(QStringLiteral("token")).toString());
                   if (!user)
                       return PeerReply::envelope(QStringLiteral("000002"),
                                                  QStringLiteral("登录已失效，请重新登录"));
                   const WatchListShape shape = peer.state<WatchListModes>().shapeOf(user->id);
                   return PeerReply::ok(
                       kit::OrderedJson::fromJsonValue(WatchListModes::groups(s, *user, shape)),
                       QStringLiteral("success"));
               });
}

} // namespace peer
