// The demo broker's books are one ledger: every movement of an account's money is a row of its
// capital flow on its day, and each record (its cash, 净入金, 净转入, 总盈亏 − 持仓盈亏) is the sum
// of those rows, as the terminal reads both over the peer's HTTP; seeded, at a weekday moment
// and on a Saturday, for the demo user and the algorithmic demo user, and after the live
// movements (a deposit, a withdrawal and an exchange reviewed done, a termination confirmed).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "algo_modes.h"
#include "kit/clock.h"
#include "peer_ledger.h"
#include "peer_on_the_clock.h"
#include "peer_routes.h"
#include "position_modes.h"
#include "state_a.h"
#include "state_b.h"

namespace peerledger {
namespace {

const QString kDemo = QStringLiteral("demo@quorvex.test");

QDateTime localAt(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::LocalTime);
}

QJsonObject post(PeerServer &peer, const QString &token, const QByteArray &path,
                 QJsonObject body = {})
{
    body.insert("token", token);
    return testsupport::peerPost(peer, path, body);
}

QJsonObject rowWith(const QJsonArray &rows, const char *key, const QString &value)
{
    for (const QJsonValue &v : rows) {
        if (v.toObject().value(QLatin1String(key)).toString() == value)
            return v.toObject();
    }
    return {};
}

class PeerLedger : public PeerOnTheClock
{
protected:
    void SetUp() override
    {
        // A Wednesday in Hong Kong's morning session; the books start on that day.
        const QDateTime moment = localAt(2026, 12, 16, 10, 42);
        at(moment);
        m_peer.state<peer::StateB>().today = moment.date();
        PeerOnTheClock::SetUp();
        m_uid = m_peer.state<peer::StateA>().userByEmail(kDemo)->id;
        m_token = m_peer.state<peer::StateA>().openSession(m_uid);
    }
    QJsonObject post(const QByteArray &path, const QJsonObject &body = {})
    {
        return peerledger::post(m_peer, m_token, path, body);
    }
    void review(const QString &orderNo)
    {
        const QJsonObject answer = testsupport::peerPost(
            m_peer, "PeerControl/fundsReview",
            { { "email", kDemo }, { "orderNo", orderNo }, { "status", "done" } });
        ASSERT_EQ(answer.value("code").toString(), "0");
    }
    // The order number of the newest row of a kind under review.
    QString underReview(const QByteArray &path, int type)
    {
        const QJsonObject reply = post(
            path, { { "startDate", "2026-12-16" }, { "endDate", "2026-12-16" }, { "type", type } });
        return rowWith(reply.value("data").toArray(), "statusStr", QStringLiteral("审核中"))
            .value("orderNo")
            .toString();
    }
    QJsonObject record(const QString &currency)
    {
        return rowWith(recordsOf(m_peer, m_token), "currency", currency);
    }

    qint64 m_uid = 0;
    QString m_token;
};

// A peer of its own per moment: the clock and the demo day are put back when the test ends.
class PeerLedgerSeeded : public ::testing::Test
{
protected:
    void TearDown() override
    {
        kit::Clock::setSource({});
        peer::StateA::setDemoDay(QDate());
    }
};

// Seeded: at a weekday moment and on a Saturday, for the demo user, the algorithmic demo user
// (the demo's books with algorithmic deals booked as fills) and the close-out user (the demo's
// books without its deals), each record is the sum of the
// whole flow; the flow holds the opening deposits, the realised money (总盈亏 is not 持仓盈亏),
// and the ended contract's interest to its end and the penalty its letter states.
TEST_F(PeerLedgerSeeded, EachRecordIsTheSumOfItsCapitalFlow)
{
    const QDateTime moments[] = { localAt(2026, 12, 16, 10, 42), localAt(2026, 12, 19, 11, 0) };
    for (const QDateTime &moment : moments) {
        for (const QString &email :
             { kDemo, peer::AlgoModes::email(), peer::PositionModes::email() }) {
            SCOPED_TRACE(moment.toString(Qt::ISODate).toStdString() + " " + email.toStdString());
            kit::Clock::fix(moment);
            peer::StateA::setDemoDay(QDate());
            PeerServer server;
            installPeerRoutes(server);
            ASSERT_TRUE(server.start());
            peer::StateA &a = server.state<peer::StateA>();
            const qint64 uid = a.userByEmail(email)->id;
            const QString token = a.openSession(uid);

            const Sums hkd = expectRecordsAreTheFlowsSums(server, token, moment.date());
            EXPECT_GT(hkd.deposits, 1000000) << "the account was opened with a deposit";
            EXPECT_LT(hkd.realised, -1) << "fees, interest and option fees less what was earned";

            // The ended contract: its interest to its end and its penalty, both on its last day.
            const qint64 ended = peer::StateB::endedFinanceId(uid);
            const QJsonObject letter
                = post(server, token, "FinanceAppAPI/userApplyRecord/queryHisSignRecord",
                       { { "applyId", ended } })
                      .value("data")
                      .toObject();
            const QString stop = letter.value("stopDate").toString();
            ASSERT_FALSE(stop.isEmpty());
            const QJsonArray interest
                = post(server, token, "FinanceAppAPI/charge/queryUserCashFlow",
                       { { "startDate", stop }, { "endDate", stop }, { "type", 9 } })
                      .value("data")
                      .toArray();
            const QJsonObject penalty
                = rowWith(interest, "orderNo", QStringLiteral("FS%1").arg(ended));
            EXPECT_EQ(penalty.value("money").toString(),
                      QString::number(-letter.value("penaltyInterest").toDouble(), 'f', 2));
            EXPECT_EQ(penalty.value("targetMoney"), penalty.value("money"));
            const QJsonObject paid
                = rowWith(interest, "orderNo", QStringLiteral("FI%1").arg(ended));
            EXPECT_LT(paid.value("money").toString().toDouble(), 0);
        }
    }
}

// Live: a deposit, a withdrawal and an exchange reviewed done, and a confirmed termination,
// each a row that moves the records by its amount: 净入金 by the deposit and the withdrawal,
// 净转入 by both sides of the exchange, the cash by the interest to the termination day and
// the penalty.
TEST_F(PeerLedger, LiveMovementsAreRowsTheRecordsMoveBy)
{
    const Sums seeded = expectRecordsAreTheFlowsSums(m_peer, m_token, QDate(2026, 12, 16));

    peer::StateB &b = m_peer.state<peer::StateB>();
    b.uploads.insert("obj-receipt",
                     peer::PeerUpload { "obj-receipt", "r.jpg", "jpg", "\xFF\xD8\xFF" });
    ASSERT_EQ(post("FinanceAppAPI/charge/xianxia",
                   { { "bankid", m_uid * 100 + 1 },
                     { "cyn", 2 },
                     { "money", "5000" },
                     { "files", "obj-receipt" },
                     { "targetCurrency", "HKD" } })
                  .value("code")
                  .toString(),
              "0");
    review(underReview("FinanceAppAPI/charge/queryUserCashFlow", 3));
    // The contract in force makes the withdrawal pay the penalty its dialog quotes: its rate
    // times the amount, to the cent, taken from the amount.
    const double rate
        = post("FinanceAppAPI/charge/queryWithdrawalInterest", { { "currency", "HKD" } })
              .value("data")
              .toObject()
              .value("interest")
              .toDouble();
    ASSERT_GT(rate, 0);
    const double quoted = std::round(rate * 10000 * 100) / 100;
    ASSERT_EQ(post("FinanceAppAPI/charge/withdrawal",
                   { { "accountNo", record("HKD").value("accountno") },
                     { "money", "10000.00" },
                     { "bankId", m_uid * 100 + 1 },
                     { "currency", "HKD" } })
                  .value("code")
                  .toString(),
              "0");
    review(underReview("FinanceAppAPI/charge/queryUserCashFlow", 4));
    ASSERT_EQ(post("FinanceAppAPI/charge/exchangeCurrency",
                   { { "currency", "CNH" }, { "amount", "1000" }, { "remark", "" } })
                  .value("code")
                  .toString(),
              "0");
    review(underReview("FinanceAppAPI/charge/queryUserTransfer", 28));
    const Sums moved = expectRecordsAreTheFlowsSums(m_peer, m_token, QDate(2026, 12, 16));
    EXPECT_NEAR(moved.deposits - seeded.deposits, 5000 - (10000 - quoted), 1e-6);
    EXPECT_NEAR(moved.transfers - seeded.transfers, 1000 * 1.0731, 0.01);
    EXPECT_NEAR(moved.realised - seeded.realised, -quoted, 1e-6) << "the penalty's row";
    EXPECT_NEAR(moved.cash - seeded.cash, 5000 - 10000 + 1000 * 1.0731, 0.01);
    EXPECT_NEAR(record("HKD").value("todayDeposit").toDouble(), 5000, 1e-6);
    EXPECT_NEAR(record("HKD").value("todayWithdrawal").toDouble(), 10000 - quoted, 1e-6);

    const qint64 effect = peer::StateB::effectFinanceId(m_uid);
    ASSERT_EQ(post("FinanceAppAPI/userApplyRecord/stopLevelRecord").value("code").toString(), "0");
    ASSERT_EQ(post("FinanceAppAPI/userApplyRecord/confirmSignLevelRecord",
                   { { "applyId", effect }, { "defaultDraw", 1 } })
                  .value("code")
                  .toString(),
              "0");
    const Sums ended = expectRecordsAreTheFlowsSums(m_peer, m_token, QDate(2026, 12, 16));
    const QJsonArray interest
        = post("FinanceAppAPI/charge/queryUserCashFlow",
               { { "startDate", "2026-12-16" }, { "endDate", "2026-12-16" }, { "type", 9 } })
              .value("data")
              .toArray();
    const double penalty = rowWith(interest, "orderNo", QStringLiteral("FS%1").arg(effect))
                               .value("money")
                               .toString()
                               .toDouble();
    const double owed = rowWith(interest, "orderNo", QStringLiteral("FI%1").arg(effect))
                            .value("money")
                            .toString()
                            .toDouble();
    EXPECT_LT(penalty, 0);
    EXPECT_LT(owed, 0) << "the interest since its last settlement";
    EXPECT_NEAR(ended.realised - moved.realised, penalty + owed, 1e-6);
}

} // namespace
} // namespace peerledger
