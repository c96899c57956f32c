/*
 * Sets up users who can apply for financing and gives control routes to decide their applications
 * and to switch the financing configuration. The users are copies of the demo user, which must
 * already be in StateA when installFinanceApplyModes() runs, or none are added. Applications are
 * records in a user's StateB account, and review() moves one out of its "applyCheck" state. The
 * configuration belongs to StateB as a whole, so switching it affects every user of the peer.
 */
#include "finance_apply_modes.h"

#include <QJsonArray>

#include "peer_reply.h"
#include "peer_request.h"
#include "peer_server.h"
#include "state_a.h"
#include "state_b.h"

namespace peer {

namespace {

// Turns id and text pairs into the "ID" and "Content" objects of a choice list, keeping their
// order and any repeated id.
QJsonArray choices(std::initializer_list<std::pair<const char *, const char *>> items)
{
    QJsonArray list;
    for (const auto &[id, content] : items)
        list.append(QJsonObject { { "ID", id }, { "Content", content } });
    return list;
}

// A copy of the demo user without a financing contract.
void addFinanceApplyUser(StateA &a, qint64 id, const QString &email, const QString &name, int organUserType,
             int userState)
{
    if (a.userByEmail(email))
        return;
    const DemoUser *demo = a.userByEmail(QStringLiteral("demo@quorvex.test"));
    if (!demo)
        return;
    // The copy is taken before the append below, since growing the user list can move its elements
    // and leave `demo` pointing at freed memory.
    DemoUser user = *demo;
    user.id = id;
    user.email = email;
    user.realName = name;
    user.organUserType = organUserType;
    user.state = userState;
    // The lists copied from the demo user are emptied so that the new user starts without its
    // watched items and notice marks.
    user.watchList.clear();
    user.readNotices.clear();
    user.deletedNotices.clear();
    for (DemoTradeAccount &account : user.accounts) {
        // The last two digits of the id are padded to five, so an id ending in 01 gives
        // "82000001".
        account.accountNo = QStringLiteral("820%1").arg(id % 100, 5, 10, QLatin1Char('0'));
        account.applyId = 0;
        account.expireRemind = 0;
    }
    a.users.append(user);
}

} // namespace

// The lists are linked by text: the "Content" of a level, such as "1:3", is the "ID" of its
// warning and closing lines. The links are uneven: "1:3" has two warning lines, 125% and 126%,
// "1:9" has a warning line but no level, and "1:8" is a level with neither line.
QJsonObject FinanceApplyModes::wideConfig()
{
    return QJsonObject {
        { "effectMonthList",
          choices({ { "1", "1个月" },
                    { "2", "2个月" },
                    { "3", "3个月" },
                    { "4", "4个月" },
                    { "5", "5个月" },
                    { "6", "6个月" },
                    { "9", "9个月" },
                    { "12", "12个月" },
                    { "24", "24个月" } }) },
        { "levelRateList",
          choices({ { "2", "1:2" },
                    { "3", "1:3" },
                    { "4", "1:4" },
                    { "5", "1:5" },
                    { "6", "1:6" },
                    { "7", "1:7" },
                    { "8", "1:8" } }) },
        { "warnLineList",
          choices({ { "1:2", "130%" },
                    { "1:3", "125%" },
                    { "1:4", "120%" },
                    { "1:5", "118%" },
                    { "1:6", "116%" },
                    { "1:7", "114%" },
                    { "1:3", "126%" },
                    { "1:9", "100%" } }) },
        { "closeLineList",
          choices({ { "1:2", "110%" },
                    { "1:3", "108%" },
                    { "1:4", "105%" },
                    { "1:5", "104%" },
                    { "1:6", "103%" },
                    { "1:7", "102%" } }) },
    };
}

// Decides the first record still under review and returns true; later ones wait for further calls.
// It returns false when no record is in that state. Any status other than "effect" is labelled as
// failed, so callers must check the value first.
bool FinanceApplyModes::review(PeerAccount &account, const QString &statusVal)
{
    for (int i = 0; i < account.financeRecords.size(); ++i) {
        QJsonObject record = account.financeRecords.at(i).toObject();
        if (record.value("statusVal").toString() != QLatin1String("applyCheck"))
            continue;
        const bool effect = statusVal == QLatin1String("effect");
        record.insert("statusVal", statusVal);
        record.insert("status", effect ? "生效中" : "审核失败");
        // The record was read as a copy, so the decision takes hold only when it is put back in
        // its place.
        account.financeRecords.replace(i, record);
        return true;
    }
    return false;
}

void installFinanceApplyModes(PeerServer &peer)
{
    StateA &a = peer.state<StateA>();
    addFinanceApplyUser(a, FinanceApplyModes::kUserId, FinanceApplyModes::email(),
            QStringLiteral("融资新客"), 0, 1);
    addFinanceApplyUser(a, FinanceApplyModes::kFrozenId, FinanceApplyModes::frozenEmail(),
            QStringLiteral("融资冻结"), 0, 2);
    addFinanceApplyUser(a, FinanceApplyModes::kOrganId, FinanceApplyModes::organEmail(),
            QStringLiteral("融资机构"), -1, 1);
    StateB &b = peer.state<StateB>();
    // Clearing the records on each install lets these users start with no application, even if
    // they were registered before.
    b.account(FinanceApplyModes::kUserId).financeRecords = QJsonArray();
    b.account(FinanceApplyModes::kFrozenId).financeRecords = QJsonArray();
    b.account(FinanceApplyModes::kOrganId, true).financeRecords = QJsonArray();

    // {"email", "status": "effect" or "applyFail"} decides that user's application under review;
    // {"config": "wide"} or {"config": "demo"} sets the financing configuration.
    peer.route("POST", "PeerControl/financeReview", [&peer](const PeerRequest &request) {
        DemoUser *user = peer.state<StateA>().userByEmail(request.json.value("email").toString());
        const QString status = request.json.value("status").toString();
        // Both the user and the status are checked before the account is touched, so a bad request
        // changes nothing.
        if (!user || (status != QLatin1String("effect") && status != QLatin1String("applyFail")))
            return PeerReply::envelope(QStringLiteral("1"), QStringLiteral("unknown user or status"));
        // The institution flag follows the role as it did at install, where the user of role -1
        // was set up with true.
        PeerAccount &account = peer.state<StateB>().account(user->id, user->organUserType != 0);
        // A repeated decision gets this error once no record is left in "applyCheck".
        if (!FinanceApplyModes::review(account, status))
            return PeerReply::envelope(QStringLiteral("1"), QStringLiteral("nothing under review"));
        return PeerReply::ok();
    });
    peer.route("POST", "PeerControl/financeConfig", [&peer](const PeerRequest &request) {
        const QString kind = request.json.value("config").toString();
        if (kind != QLatin1String("wide") && kind != QLatin1String("demo"))
            return PeerReply::envelope(QStringLiteral("1"), QStringLiteral("unknown config"));
        // A freshly built StateB supplies the default configuration, so "demo" undoes "wide"
        // without a saved copy.
        peer.state<StateB>().financeConfig
            = kind == QLatin1String("wide") ? FinanceApplyModes::wideConfig() : StateB().financeConfig;
        return PeerReply::ok();
    });
}

} // namespace peer
