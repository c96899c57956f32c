/*
 * Sets up nine demo users for the financing-record screens and a control route that edits their
 * contracts while the peer runs. Each user is a copy of the demo user in StateA, and its contracts
 * live in the StateB account of the same id, so the id ties the two states together. The contracts
 * are shaped by copying an account's first record and overwriting a few keys. The route finds the
 * user by email, then the account by id, and writes the changed record back in place.
 */
#include "finance_record_modes.h"

#include "peer_server.h"
#include "state_a.h"
#include "state_b.h"

namespace peer {

namespace {

// A copy of the demo user under `id`, its trade account naming the contract in effect.
void addFinanceRecordUser(StateA &a, qint64 id, const QString &name, int userState)
{
    const QString email = FinanceRecordModes::email(id);
    // An email already present ends the call, so installing twice does not add the user again.
    if (a.userByEmail(email))
        return;
    const DemoUser *demo = a.userByEmail(QStringLiteral("demo@quorvex.test"));
    // Without the demo user there is nothing to copy, and the user is left out silently.
    if (!demo)
        return;
    // A copy by value: the edits below leave the demo user as it was, while its passwords carry
    // over.
    DemoUser user = *demo;
    user.id = id;
    user.email = email;
    user.realName = name;
    user.organUserType = 0;
    user.state = userState;
    user.watchList.clear();
    user.readNotices.clear();
    user.deletedNotices.clear();
    for (DemoTradeAccount &account : user.accounts) {
        // The number depends on the id alone, padded to seven digits after an 8: id 2001 gives
        // "80002001". Several accounts of one user would share it.
        account.accountNo = QStringLiteral("8%1").arg(id, 7, 10, QLatin1Char('0'));
        // The same id that setEveryStatus gives the contract in effect, so the trade account and
        // the record agree.
        account.applyId = StateB::effectFinanceId(id);
    }
    a.users.append(user);
}

// Returns the position of the first record with this id, or -1. An id that is missing or not a
// number reads as 0.
int indexOfId(const QJsonArray &records, qint64 id)
{
    for (int i = 0; i < records.size(); ++i) {
        if (records.at(i).toObject().value("id").toInteger() == id)
            return i;
    }
    return -1;
}

} // namespace

QString FinanceRecordModes::email(qint64 id)
{
    // The ids here must match those passed to addFinanceRecordUser, since an unknown id yields a
    // null string as the user's email.
    switch (id) {
    case kStatusId:
        return QStringLiteral("finrec-status@quorvex.test");
    case kFixedId:
        return QStringLiteral("finrec-fixed@quorvex.test");
    case kDay24Id:
        return QStringLiteral("finrec-day24@quorvex.test");
    case kDay2359Id:
        return QStringLiteral("finrec-day2359@quorvex.test");
    case kDayPastId:
        return QStringLiteral("finrec-daypast@quorvex.test");
    case kDayEmptyId:
        return QStringLiteral("finrec-dayempty@quorvex.test");
    case kDayGarbageId:
        return QStringLiteral("finrec-daygarbage@quorvex.test");
    case kBrokenId:
        return QStringLiteral("finrec-broken@quorvex.test");
    case kFrozenId:
        return QStringLiteral("finrec-frozen@quorvex.test");
    default:
        return QString();
    }
}

QList<std::pair<QString, QString>> FinanceRecordModes::statuses()
{
    // The order matters: setEveryStatus derives both the contract ids and the alternating renewal
    // type from it. The pair of empty strings stands for a contract without a status.
    return { { "effect", "生效中" },      { "stopCheck", "终止审核中" },
             { "stopSign", "待签署" },    { "changeCheck", "变更审核中" },
             { "stop", "已终止" },        { "expire", "已到期" },
             { "applyCheck", "待审核" },  { "applyFail", "审核拒绝" },
             { "", "" },                  { "renewCheck", "续期审核中" } };
}

QJsonObject FinanceRecordModes::record(const PeerAccount &account, qint64 id,
                                       const QString &statusVal, const QString &status,
                                       int renewalType)
{
    // The first record serves as the template for all keys not set below. With no records the
    // result holds only the keys inserted here.
    QJsonObject r = account.financeRecords.isEmpty() ? QJsonObject()
                                                     : account.financeRecords.at(0).toObject();
    r.insert("id", id);
    r.insert("statusVal", statusVal);
    r.insert("status", status);
    r.insert("renewalType", renewalType);
    // Only 2 reads as ending at expiry; 1 and 3 share the other text.
    r.insert("renewalTypeStr", renewalType == 2 ? "到期终止" : "自动续期");
    // An application not yet granted has no dates or renewal text, so this must follow the inserts
    // above, whose renewalTypeStr it blanks.
    if (statusVal == QLatin1String("applyCheck") || statusVal == QLatin1String("applyFail")) {
        r.insert("takeEffectDate", "");
        r.insert("expireDate", "");
        r.insert("renewalTypeStr", "");
    }
    return r;
}

void FinanceRecordModes::setEveryStatus(PeerAccount &account)
{
    // Built apart from the account's own list, because record() keeps reading its template from
    // the first contract until the list is replaced at the end.
    QJsonArray list;
    qint64 next = 1;
    for (const auto &[code, text] : statuses()) {
        // The counter moves only for codes other than "effect". For uid 2001 the nine others get
        // 200101 to 200109.
        const qint64 id = code == QLatin1String("effect") ? StateB::effectFinanceId(account.uid)
                                                          : account.uid * 100 + next++;
        // The size is read before the append, so even places get renewal type 1 and odd places 2:
        // "effect" at place 0 gets 1, "stopCheck" at place 1 gets 2.
        list.append(record(account, id, code, text, list.size() % 2 ? 2 : 1));
    }
    account.financeRecords = list;
}

void FinanceRecordModes::setLastTradeDate(PeerAccount &account, qint64 id, const QString &text)
{
    // The text is stored unresolved; "+24h" stays a token until lastTradeDateReply turns it into a
    // time.
    account.financeLastTradeDates.insert(id, text);
}

QString FinanceRecordModes::lastTradeDateReply(const QString &stored, const QDateTime &now)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // A minute of grace, so that the answer is still a day ahead when the terminal draws it.
    if (stored == QLatin1String("+24h"))
        return now.addSecs(24 * 3600 + 60).toString(format);
    // A minute short of a day: asked at 10:00:00, the answer is 09:59:00 tomorrow, and any delay
    // only shortens the gap.
    if (stored == QLatin1String("+23h59m"))
        return now.addSecs(24 * 3600 - 60).toString(format);
    return stored;
}

void installFinanceRecordModes(PeerServer &peer)
{
    StateA &a = peer.state<StateA>();
    StateB &b = peer.state<StateB>();
    addFinanceRecordUser(a, FinanceRecordModes::kStatusId, QStringLiteral("状态样本"), 1);
    addFinanceRecordUser(a, FinanceRecordModes::kFixedId, QStringLiteral("固定样本"), 1);
    addFinanceRecordUser(a, FinanceRecordModes::kDay24Id, QStringLiteral("一日样本"), 1);
    addFinanceRecordUser(a, FinanceRecordModes::kDay2359Id, QStringLiteral("不足一日"), 1);
    addFinanceRecordUser(a, FinanceRecordModes::kDayPastId, QStringLiteral("过期样本"), 1);
    addFinanceRecordUser(a, FinanceRecordModes::kDayEmptyId, QStringLiteral("空日样本"), 1);
    addFinanceRecordUser(a, FinanceRecordModes::kDayGarbageId, QStringLiteral("乱日样本"), 1);
    addFinanceRecordUser(a, FinanceRecordModes::kBrokenId, QStringLiteral("缺键样本"), 1);
    addFinanceRecordUser(a, FinanceRecordModes::kFrozenId, QStringLiteral("冻结样本"), 2);

    FinanceRecordModes::setEveryStatus(b.account(FinanceRecordModes::kStatusId));

    PeerAccount &fixed = b.account(FinanceRecordModes::kFixedId);
    // Both records are built from the old first contract before the assignment replaces the list.
    fixed.financeRecords = QJsonArray {
        FinanceRecordModes::record(fixed, StateB::effectFinanceId(fixed.uid), "effect", "生效中",
                                   3),
        FinanceRecordModes::record(fixed, fixed.uid * 100 + 1, "stopSign", "待签署", 3),
    };

    const std::pair<qint64, const char *> days[]
        = { { FinanceRecordModes::kDay24Id, "+24h" },
            { FinanceRecordModes::kDay2359Id, "+23h59m" },
            { FinanceRecordModes::kDayPastId, "2020-01-02" },
            { FinanceRecordModes::kDayEmptyId, "" },
            { FinanceRecordModes::kDayGarbageId, "garbage" } };
    for (const auto &[uid, text] : days) {
        PeerAccount &account = b.account(uid);
        // Appended behind the contracts already there, so the first one stays the template and the
        // route's default.
        account.financeRecords.append(FinanceRecordModes::record(
            account, account.uid * 100 + 1, "stopSign", "待签署"));
        // Every contract of the account gets the same text, so the reply does not depend on which
        // one is asked about.
        for (const QJsonValue &v : account.financeRecords)
            FinanceRecordModes::setLastTradeDate(account, v.toObject().value("id").toInteger(),
                                                 QString::fromUtf8(text));
    }

    PeerAccount &broken = b.account(FinanceRecordModes::kBrokenId);
    // Needs an account that starts with at least two contracts, since replace() works only on an
    // existing index. The object is a copy and has to be put back.
    QJsonObject missing = broken.financeRecords.at(1).toObject();
    missing.remove("renewalTypeStr");
    broken.financeRecords.replace(1, missing);

    PeerAccount &frozen = b.account(FinanceRecordModes::kFrozenId);
    frozen.financeRecords.insert(
        1, FinanceRecordModes::record(frozen, frozen.uid * 100 + 1, "stopSign", "待签署"));

    peer.route("POST", "PeerControl/financeRecord", [&peer](const PeerRequest &request) {
        const QJsonObject &json = request.json;
        DemoUser *user = peer.state<StateA>().userByEmail(json.value("email").toString());
        if (!user)
            return PeerReply::envelope(QStringLiteral("1"), QStringLiteral("unknown user"));
        PeerAccount &account = peer.state<StateB>().account(user->id, user->organUserType != 0);
        if (account.financeRecords.isEmpty())
            return PeerReply::envelope(QStringLiteral("1"), QStringLiteral("no contract"));
        // No "id" means the first contract, while an id that matches none gives -1 and is refused
        // below.
        const int i = json.contains("id") ? indexOfId(account.financeRecords,
                                                      json.value("id").toInteger())
                                          : 0;
        if (i < 0)
            return PeerReply::envelope(QStringLiteral("1"), QStringLiteral("unknown contract"));
        QJsonObject r = account.financeRecords.at(i).toObject();
        // Values are taken over as sent, with no check against the known codes.
        for (const char *key : { "statusVal", "status", "renewalType" }) {
            if (json.contains(key))
                r.insert(key, json.value(key));
        }
        // Keeps the text in step with the new type, by the same rule as record().
        if (json.contains("renewalType"))
            r.insert("renewalTypeStr",
                     json.value("renewalType").toInt() == 2 ? "到期终止" : "自动续期");
        // Runs after the inserts, so it can also remove a key this same request has just set.
        if (json.contains("drop"))
            r.remove(json.value("drop").toString());
        account.financeRecords.replace(i, r);
        // The id is read from the record because the request may leave it out.
        if (json.contains("lastTradeDate"))
            FinanceRecordModes::setLastTradeDate(account, r.value("id").toInteger(),
                                                 json.value("lastTradeDate").toString());
        return PeerReply::ok();
    });
}

} // namespace peer
