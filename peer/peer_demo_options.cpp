/*
 * The peer's demo state can be changed in two ways: by command-line options at the start and by
 * POST requests while it runs. addDemoOptions must come before the parser processes the arguments,
 * or Qt treats the options as unknown; applyDemoOptions comes after, and checks the values before
 * it writes them to the demo user in StateA. The control routes act on the server they capture by
 * reference, so it must live as long as they can be called.
 */
#include "peer_demo_options.h"

#include <QCommandLineParser>

#include "peer_server.h"
#include "state_a.h"
#include "state_b.h"

namespace peer {

namespace {

const QString kDemoReminders = QStringLiteral("demo-reminders");
const QString kAnnualState = QStringLiteral("annual-state");
const QString kExpireRemind = QStringLiteral("expire-remind");

// The option's value as an integer in [low, high]; nullopt (and `error` set) otherwise.
std::optional<int> valueIn(const QCommandLineParser &parser, const QString &name, int low, int high,
                           QString *error)
{
    // toInt gives 0 for text it can't read, and 0 lies in both ranges used here, so only `ok`
    // tells "abc" or an empty value from a real 0.
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    // --annual-state 3 is refused with "--annual-state takes a number from 0 to 2".
    if (!ok || value < low || value > high) {
        if (error)
            *error
                = QStringLiteral("--%1 takes a number from %2 to %3").arg(name).arg(low).arg(high);
        return std::nullopt;
    }
    return value;
}

} // namespace

void addDemoOptions(QCommandLineParser &parser)
{
    parser.addOptions({
        QCommandLineOption(kDemoReminders,
                           QStringLiteral("Show both entry reminders after the demo login "
                                          "(periodic review due, financing about to expire).")),
        QCommandLineOption(kAnnualState,
                           QStringLiteral("Periodic-review state of the demo user: 0 none, 1 due, "
                                          "2 rejected."),
                           QStringLiteral("state")),
        QCommandLineOption(kExpireRemind,
                           QStringLiteral("1: the demo trade account's financing contract is "
                                          "about to expire."),
                           QStringLiteral("flag")),
    });
}

bool applyDemoOptions(const QCommandLineParser &parser, PeerServer &server, QString *error)
{
    // -1 means not asked for, and leaves the seeded value alone. The single options are read
    // afterwards and win: --demo-reminders with --annual-state 0 leaves only the financing
    // reminder.
    int annualState = parser.isSet(kDemoReminders) ? 1 : -1;
    int expireRemind = parser.isSet(kDemoReminders) ? 1 : -1;
    if (parser.isSet(kAnnualState)) {
        const std::optional<int> value = valueIn(parser, kAnnualState, 0, 2, error);
        if (!value)
            return false;
        annualState = *value;
    }
    if (parser.isSet(kExpireRemind)) {
        const std::optional<int> value = valueIn(parser, kExpireRemind, 0, 1, error);
        if (!value)
            return false;
        expireRemind = *value;
    }

    // Looked up only after both values have passed, so a bad second option doesn't leave the first
    // one applied.
    DemoUser *demo = server.state<StateA>().userByEmail(QStringLiteral("demo@quorvex.test"));
    // Without a demo user there is nothing to set; this isn't a bad value, so the result is still
    // true.
    if (!demo)
        return true;
    if (annualState >= 0) {
        demo->annualState = annualState;
        // The rejected state gets a reason to show, but one already seeded is kept.
        if (annualState == 2 && demo->annualMark.isEmpty())
            demo->annualMark = QStringLiteral("地址证明已过期，请重新上传");
    }
    if (expireRemind >= 0) {
        for (DemoTradeAccount &account : demo->accounts)
            account.expireRemind = expireRemind;
    }
    return true;
}

void installControlRoutes(PeerServer &server)
{
    server.route(QStringLiteral("POST"), QStringLiteral("PeerControl/expireSessions"),
                 [&server](const PeerRequest &) {
                     StateA &state = server.state<StateA>();
                     // Counted before the clearing, and from `sessions` alone; trade sessions are
                     // dropped too but not reported.
                     const qint64 ended = state.sessions.size();
                     state.sessions.clear();
                     state.tradeSessions.clear();
                     kit::OrderedJson data = kit::OrderedJson::object();
                     data.insert(QStringLiteral("ended"), ended);
                     return PeerReply::ok(data);
                 });
    // Loses the answers of the next requests to a path after carrying them out, as a server
    // behind a failing connection or gateway does:
    //   POST PeerControl/loseAnswer {"path": "FinanceAppAPI/charge/withdrawal",
    //                                "status": 504 (absent: the connection drops), "times": 1}
    server.route(
        QStringLiteral("POST"), QStringLiteral("PeerControl/loseAnswer"),
        [&server](const PeerRequest &request) {
            const QJsonObject body = request.json;
            const QString path = body.value(QStringLiteral("path")).toString();
            // Absent, or not a whole number, reads as 0 and means a dropped connection; so does a
            // status sent as the text "504".
            const int status = body.value(QStringLiteral("status")).toInt(0);
            const int times = body.value(QStringLiteral("times")).toInt(1);
            // The control paths are refused so that a fault can't take away the means of
            // controlling the peer. A status must be 0 or a 5xx: 503 passes, 404 gets the error
            // envelope and no fault is set.
            if (path.isEmpty() || path.startsWith(QLatin1String("PeerControl/"))
                || (status != 0 && (status < 500 || status > 599)) || times == 0)
                return PeerReply::envelope(QStringLiteral("1"),
                                           QStringLiteral("path, status 5xx, times"));
            // Both faults run the route first, so the request takes effect although the caller
            // never sees its real answer.
            server.injectFault(
                path, status ? PeerFault::actThenStatus(status) : PeerFault::actThenClose(), times);
            return PeerReply::ok();
        });
    // How many requests to a path the peer has received, for counting by hand:
    //   POST PeerControl/requestCount {"path": "FinanceAppAPI/charge/withdrawal"}
    server.route(QStringLiteral("POST"), QStringLiteral("PeerControl/requestCount"),
                 [&server](const PeerRequest &request) {
                     // The handler only reads the count; to measure one action, take it before and
                     // after and compare.
                     const QString path = request.json.value(QStringLiteral("path")).toString();
                     kit::OrderedJson data = kit::OrderedJson::object();
                     data.insert(QStringLiteral("count"), server.requestCount(path));
                     return PeerReply::ok(data);
                 });
}

} // namespace peer
