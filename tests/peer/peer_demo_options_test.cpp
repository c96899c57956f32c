// The demo data of the test peer: the demo trade account's financing contract, and the
// program options that turn on the entry reminders.
#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>

#include "common/config/services_config.h"
#include "funds_modes.h"
#include "peer_demo_options.h"
#include "peer_routes.h"
#include "peer_server.h"
#include "state_a.h"
#include "state_b.h"
#include "test_support.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

// Runs the test peer in process and checks its demo data from two sides: the state objects read
// directly, and the replies to requests sent over HTTP. Each test builds its own PeerServer, so
// changed demo data does not carry over. Those that send requests start the peer and install its
// routes first, while the options test works on a peer that is not started and ends by running the
// real program. Replies arrive asynchronously, so each request is followed by a wait before its
// result is read.
const QString kDemo = QStringLiteral("demo@quorvex.test");

TEST(PeerDemoData, TradeAccountNamesItsFinancingContractInForceSoNotRemindingSucceeds)
{
    PeerServer peer;
    ASSERT_TRUE(peer.start());
    installPeerRoutes(peer);
    peer::StateA &a = peer.state<peer::StateA>();
    peer::DemoUser *demo = a.userByEmail(kDemo);
    ASSERT_NE(demo, nullptr);
    const qint64 applyId = demo->accounts.first().applyId;

    // Stays empty when no finance record carries the account's applyId, so the check below fails
    // for a missing contract as well as for one not in force.
    QString status;
    for (const QJsonValue &row : peer.state<peer::StateB>().account(demo->id).financeRecords) {
        if (row.toObject().value("id").toInteger() == applyId)
            status = row.toObject().value("statusVal").toString();
    }
    EXPECT_EQ(status, "effect") << "applyId " << applyId << " names no contract in force";

    // "不再提醒" of the reminder sends this id.
    SharedPrefs::useMemoryStore();
    // The session is opened directly in the peer's state, so no login request is needed.
    SharedPrefs::set("token", a.openSession(demo->id));
    SharedPrefs::set("userId", demo->id);
    HttpManager *http = HttpManager::getInstance(peer.httpBaseUrl());
    http->setBaseUrl(peer.httpBaseUrl());
    http->interceptor().setPrinter([](const QString &) {});
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert("id", applyId);
    // Empty means no reply yet, which an empty JSON object could not tell apart from a reply that
    // has arrived.
    std::optional<QJsonObject> reply;
    // The trading base of the client is the peer for this call.
    ServicesConfig::setFinanceApiBaseUrl(peer.httpBaseUrl());
    http->post("FinanceAppAPI/userApplyRecord/levelRecordNotRemind", false, body,
               [&](const QJsonObject &r) { reply = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(reply->value("code").toString(), "0") << reply->value("msg").toString().toStdString();

    // The control route ends every session: the same request is now refused as expired.
    peer::installControlRoutes(peer);
    // Without this reset the earlier reply would satisfy the next wait at once.
    reply.reset();
    http->post("PeerControl/expireSessions", false, {}, [&](const QJsonObject &r) { reply = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
    // The expiry reply is only waited for, not checked: the sessions must have ended before the
    // request is repeated.
    reply.reset();
    http->post("FinanceAppAPI/userApplyRecord/levelRecordNotRemind", false, body,
               [&](const QJsonObject &r) { reply = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(reply->value("code").toString(), "000002");
    ServicesConfig::reset();
    SharedPrefs::useMemoryStore();
}

TEST(PeerDemoData, ProgramOptionsTurnTheEntryRemindersOn)
{
    // One command line, whether it is accepted, and the demo user's state expected afterwards.
    struct Case
    {
        QStringList args;
        bool accepted;
        int annualState;
        int expireRemind;
    };
    // A specific option overrides the general one: --demo-reminders with --annual-state 0 gives 0
    // and 1, not 1 and 1. The refused rows expect 0 and 0, so a bad value must leave the demo data
    // unchanged.
    const Case cases[] = {
        { {}, true, 0, 0 },
        { { "--demo-reminders" }, true, 1, 1 },
        { { "--annual-state", "2" }, true, 2, 0 },
        { { "--expire-remind", "1" }, true, 0, 1 },
        { { "--demo-reminders", "--annual-state", "0" }, true, 0, 1 },
        { { "--annual-state", "3" }, false, 0, 0 },
        { { "--expire-remind", "x" }, false, 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        PeerServer peer;
        QCommandLineParser parser;
        peer::addDemoOptions(parser);
        // The parser takes the first element as the program name. Parsing succeeds even for the
        // values 3 and x, because their range is checked only in applyDemoOptions.
        ASSERT_TRUE(parser.parse(QStringList { "quorvex-peer" } + c.args));
        QString error;
        EXPECT_EQ(peer::applyDemoOptions(parser, peer, &error), c.accepted);
        EXPECT_EQ(error.isEmpty(), c.accepted);
        const peer::DemoUser *demo = peer.state<peer::StateA>().userByEmail(kDemo);
        EXPECT_EQ(demo->annualState, c.annualState);
        EXPECT_EQ(demo->accounts.first().expireRemind, c.expireRemind);
        if (c.annualState == 2) {
            EXPECT_FALSE(demo->annualMark.isEmpty()) << "a rejection says why";
        }
    }

    // The program refuses a bad value before serving.
    const QString program = qEnvironmentVariable("QUORVEX_PEER");
    // The table above has already run by now; only the check of the real program is skipped.
    if (program.isEmpty() || !QFileInfo(program).isExecutable())
        GTEST_SKIP() << "QUORVEX_PEER not set";
    QProcess process;
    process.start(program, { "--annual-state", "7" });
    // A program that went on to serve instead of refusing the value would not exit, and this wait
    // would time out.
    ASSERT_TRUE(process.waitForFinished(testsupport::scaledMs(10000)));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("--annual-state"));
}

} // namespace

namespace {

// The funds interest hook, as a tester calls it with curl: an institution account by its id, and
// an id the institution does not hold refused without touching the institution's own rate.
TEST(PeerDemoData, FundsInterestHookChangesTheNamedInstitutionAccountOnly)
{
    PeerServer peer;
    ASSERT_TRUE(peer.start());
    installPeerRoutes(peer);
    peer::installControlRoutes(peer);
    const peer::DemoUser *organ = peer.state<peer::StateA>().userByEmail(peer::FundsModes::organEmail);
    ASSERT_NE(organ, nullptr);
    // Held by reference so that the checks below see what the hook changes.
    peer::PeerAccount &account = peer.state<peer::StateB>().account(organ->id, true);
    ASSERT_EQ(account.organAccounts.size(), 2);
    EXPECT_EQ(account.organAccounts[0].organCode, QStringLiteral("ORG1801A"));
    // Copied before the first post, as the baseline for the check after both.
    const double ownRate = account.withdrawalInterest.value("CNH");
    const QString first = QString::number(account.organAccounts[0].id);

    QNetworkAccessManager network;
    // Posts one body and returns the reply's code. The wait uses EXPECT because ASSERT cannot
    // return from a lambda that yields a value.
    auto post = [&](const QJsonObject &body) {
        QNetworkRequest request(QUrl(peer.httpBaseUrl() + "PeerControl/fundsInterest"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply *reply = network.post(request, QJsonDocument(body).toJson());
        EXPECT_TRUE(testsupport::waitUntil([&] { return reply->isFinished(); }));
        const QString code = QJsonDocument::fromJson(reply->readAll()).object().value("code").toString();
        reply->deleteLater();
        return code;
    };
    const QJsonObject base { { "email", peer::FundsModes::organEmail }, { "currency", "CNH" },
                             { "interest", 0.02 } };
    QJsonObject named = base;
    named.insert("account", first);
    EXPECT_EQ(post(named), "0");
    EXPECT_DOUBLE_EQ(account.organAccounts[0].cash.value("CNH").interest, 0.02);

    QJsonObject unknown = base;
    unknown.insert("account", "14011");
    // Differs from the 0.02 already set, so a rate written despite the refusal would show up in
    // the checks below.
    unknown.insert("interest", 0.05);
    EXPECT_EQ(post(unknown), "1");
    EXPECT_DOUBLE_EQ(account.withdrawalInterest.value("CNH"), ownRate);
    EXPECT_DOUBLE_EQ(account.organAccounts[0].cash.value("CNH").interest, 0.02);
}

} // namespace
