// The demo user's option contracts as the peer's HTTP gives them: priced at the underlying's
// last price, in the list as in the detail and whether or not its market trades; dated by their
// terms on trading days; and exercised and settled as their type and initial price say.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "peer_http.h"
#include "peer_on_the_clock.h"
#include "peer_routes.h"
#include "peer_server.h"
#include "state_a.h"
#include "state_b.h"

namespace optioncontracts {
namespace {

constexpr qint64 kUser = 1001;

QDateTime localAt(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::LocalTime);
}

QDate dateOf(const QJsonValue &v) { return QDate::fromString(v.toString(), "yyyy-MM-dd"); }

bool weekday(const QDate &d) { return d.isValid() && d.dayOfWeek() <= 5; }

// The first weekday on or after `d`.
QDate onOrAfterWeekday(QDate d)
{
    while (!weekday(d))
        d = d.addDays(1);
    return d;
}

double number(const QJsonValue &v) { return v.isDouble() ? v.toDouble() : v.toString().toDouble(); }

// The demo user's contracts through the list routes and the detail route.
struct OptionRoutes
{
    PeerServer &peer;
    QString token;

    explicit OptionRoutes(PeerServer &p)
        : peer(p)
        , token(p.state<peer::StateA>().openSession(kUser))
    { }

    QJsonArray current()
    {
        return testsupport::peerPost(peer, "FinanceAppAPI/trade/getUsersOption",
                                     { { "token", token },
                                       { "status", "" },
                                       { "contractno", "" },
                                       { "codeOrName", "" },
                                       { "userid", kUser } })
            .value("data")
            .toArray();
    }
    QJsonArray ended()
    {
        const QDate today = peer::StateA::marketNow().date();
        return testsupport::peerPost(peer, "FinanceAppAPI/trade/getEndUsersOption",
                                     { { "token", token },
                                       { "status", 5 },
                                       { "startDate", today.addYears(-1).toString(Qt::ISODate) },
                                       { "endDate", today.toString(Qt::ISODate) },
                                       { "name", "" },
                                       { "codeOrName", "" } })
            .value("data")
            .toArray();
    }
    // The current contracts, then the ended ones.
    QJsonArray all()
    {
        QJsonArray rows = current();
        for (const QJsonValue &v : ended())
            rows.append(v);
        return rows;
    }
    QJsonObject detail(const QJsonObject &row)
    {
        return testsupport::peerPost(
                   peer, "FinanceAppAPI/trade/getUsersOptionInfo",
                   { { "token", token }, { "id", QString::number(row.value("id").toInteger()) } })
            .value("data")
            .toObject();
    }
    double tickLast(const QString &innerCode)
    {
        const QJsonObject tick
            = testsupport::peerGet(
                  peer, QStringLiteral("HqQueryApi/GetTick?businType=2&contractNo=%1&tickType=1"
                                       "&isDelay=1")
                            .arg(innerCode)
                            .toUtf8())
                  .value("data")
                  .toArray()
                  .at(0)
                  .toObject();
        return tick.value("QLastPrice").toDouble(-1);
    }
    // The capital-flow rows of one kind over the last year.
    QJsonArray flows(int type)
    {
        const QDate today = peer::StateA::marketNow().date();
        return testsupport::peerPost(peer, "FinanceAppAPI/charge/queryUserCashFlow",
                                     { { "token", token },
                                       { "startDate", today.addYears(-1).toString(Qt::ISODate) },
                                       { "endDate", today.toString(Qt::ISODate) },
                                       { "type", type } })
            .value("data")
            .toArray();
    }
    // The underlying's daily closes by trading day, as its daily K-line bars give them.
    QMap<QDate, double> dailyCloses(const QString &innerCode)
    {
        const QJsonArray bars
            = testsupport::peerGet(peer, QStringLiteral("HqQueryApi/GetCurrentKline?businType=2"
                                                        "&contractNo=%1&klineType=24&limit=200"
                                                        "&isDelay=1")
                                             .arg(innerCode)
                                             .toUtf8())
                  .value("data")
                  .toArray();
        QMap<QDate, double> out;
        for (const QJsonValue &bar : bars) {
            const QStringList f = bar.toObject().value("strkline").toString().split('|');
            if (f.size() == 7)
                out.insert(QDateTime::fromString(f[6], "yyyyMMddHHmmss").date(), f[0].toDouble());
        }
        return out;
    }
};

using PeerOptionContracts = PeerOnTheClock;

// With the contracts' markets closed (the US before its open on a Tuesday morning, every market
// on a Saturday) and with Hong Kong trading, each current contract's price in the list and in
// the detail is its underlying's last price as the snapshot gives it at that moment.
TEST_F(PeerOptionContracts, ContractsArePricedAtTheUnderlyingsLastInTheListAndTheDetail)
{
    for (const QDateTime &moment :
         { localAt(2026, 12, 19, 11, 0), localAt(2026, 12, 15, 10, 42) }) {
        SCOPED_TRACE(moment.toString(Qt::ISODate).toStdString());
        // The demo account is seeded at the moment the peer starts.
        at(moment);
        PeerServer server;
        installPeerRoutes(server);
        ASSERT_TRUE(server.start());
        OptionRoutes routes(server);
        const QJsonArray rows = routes.current();
        ASSERT_EQ(rows.size(), 4);
        QSet<QString> underlyings;
        for (const QJsonValue &v : rows) {
            const QJsonObject row = v.toObject();
            const QString code = row.value("innerCode").toString();
            underlyings.insert(code);
            const double last = routes.tickLast(code);
            EXPECT_DOUBLE_EQ(row.value("price").toDouble(), last) << code.toStdString();
            EXPECT_DOUBLE_EQ(routes.detail(row).value("price").toDouble(), last)
                << code.toStdString();
            // The price an exercise would take now is that one too.
            if (row.value("status").toInt() == 2) {
                EXPECT_DOUBLE_EQ(number(row.value("canNominalPrice")), last);
            }
        }
        EXPECT_TRUE(underlyings.contains("AAPL_XNAS") && underlyings.contains("00700_XHKG"));
    }
}

// Whatever day the peer starts on (a Monday before the open, midweek, a Saturday, the first of
// a month after a long one), every contract expires on its trade date plus its term (the next
// trading day when that is none), may be exercised from a trading day inside it, and its
// exercises and end fall on trading days from then on and before today.
TEST_F(PeerOptionContracts, DatesFollowTheTermsOnTradingDays)
{
    for (const QDateTime &moment :
         { localAt(2026, 12, 14, 8, 0), localAt(2026, 12, 16, 10, 42),
           localAt(2026, 12, 19, 11, 0), localAt(2027, 3, 1, 14, 0) }) {
        SCOPED_TRACE(moment.toString(Qt::ISODate).toStdString());
        // The demo account is seeded at the moment the peer starts.
        at(moment);
        PeerServer server;
        installPeerRoutes(server);
        ASSERT_TRUE(server.start());
        OptionRoutes routes(server);
        QJsonArray rows = routes.current();
        const QJsonArray ended = routes.ended();
        ASSERT_EQ(ended.size(), 3);
        for (const QJsonValue &v : ended)
            rows.append(v);
        for (const QJsonValue &v : rows) {
            const QJsonObject row = v.toObject();
            SCOPED_TRACE(row.value("contractNo").toString().toStdString());
            const QDate trade = dateOf(row.value("tradeDate"));
            const QDate due = dateOf(row.value("dueDate"));
            const QDate from = dateOf(row.value("canNominalDate"));
            ASSERT_EQ(row.value("timeLimit").toString(), QStringLiteral("3个月"));
            EXPECT_TRUE(weekday(trade));
            EXPECT_LE(trade, moment.date());
            EXPECT_EQ(due, onOrAfterWeekday(trade.addMonths(3)));
            EXPECT_TRUE(weekday(from));
            EXPECT_TRUE(trade < from && from <= due);
            QJsonArray exercises = row.value("optionexerciseList").toArray();
            const QJsonObject review = row.value("checkOptionexerciseList").toObject();
            if (review.value("id").toInteger() != 0)
                exercises.append(review);
            for (const QJsonValue &e : exercises) {
                const QDate day = dateOf(e.toObject().value("exerciseDate"));
                EXPECT_TRUE(weekday(day)) << day.toString().toStdString();
                EXPECT_TRUE(from <= day && day <= due && day < moment.date())
                    << day.toString().toStdString();
            }
            if (row.value("status").toInt() == 5) {
                const QDate stop = dateOf(row.value("stopDate"));
                EXPECT_TRUE(weekday(stop));
                EXPECT_TRUE(trade < stop && stop <= due && stop < moment.date());
                if (row.value("stopType").toInt() == 1) {
                    EXPECT_EQ(stop, due);
                }
            }
        }
    }
}

// Each exercise takes the underlying's close of its day and pays its nominal times the move
// past the initial price (the close before the trade date) over that price: a call only above
// it, a put only below it; what may still be exercised is the nominal less what was exercised
// and what is under review; an ended contract's final price is the close of its last day and
// it settles the nominal left by the same rule in HKD; the fee is the nominal at the fee rate
// in HKD, and the profit and loss of an ended contract what it settled less the fee.
TEST_F(PeerOptionContracts, ExercisesAndEndsSettleByTheContractsTypeAndInitialPrice)
{
    at(localAt(2026, 12, 16, 10, 42));
    PeerServer server;
    installPeerRoutes(server);
    ASSERT_TRUE(server.start());
    OptionRoutes routes(server);
    const QJsonArray rows = routes.all();
    ASSERT_EQ(rows.size(), 7);
    QMap<QString, QMap<QDate, double>> closes;
    int exercises = 0;
    for (const QJsonValue &v : rows) {
        // Through the detail: what the pop-up shows.
        const QJsonObject row = routes.detail(v.toObject());
        SCOPED_TRACE(row.value("contractNo").toString().toStdString());
        const QString code = row.value("innerCode").toString();
        if (!closes.contains(code))
            closes.insert(code, routes.dailyCloses(code));
        const QMap<QDate, double> &close = closes[code];
        const QDate trade = dateOf(row.value("tradeDate"));
        const auto before = std::prev(close.lowerBound(trade));
        ASSERT_TRUE(close.lowerBound(trade) != close.begin());
        const double open = row.value("openPrice").toDouble();
        EXPECT_DOUBLE_EQ(open, before.value());
        const bool call = row.value("mType").toInt() == 1;
        const auto payoff = [&](double price) {
            return std::max(0.0, (call ? price - open : open - price) / open);
        };
        const int type = server.state<peer::StateA>().marketTypeOf(code);
        const double principal = number(row.value("principal"));
        const double feeRate = row.value("optionRate").toString().remove('%').toDouble() / 100;
        EXPECT_NEAR(number(row.value("optionFee")),
                    principal * feeRate * peer::StateB::demoRate(type, true), 0.005);

        QJsonArray records = row.value("optionexerciseList").toArray();
        double exercised = 0;
        for (const QJsonValue &e : records)
            exercised += number(e.toObject().value("nominalPrincipal"));
        double reviewing = 0;
        const QJsonObject review = row.value("checkOptionexerciseList").toObject();
        if (review.value("id").toInteger() != 0) {
            records.append(review);
            reviewing = number(review.value("nominalPrincipal"));
        }
        for (const QJsonValue &ev : records) {
            const QJsonObject e = ev.toObject();
            const QDate day = dateOf(e.value("exerciseDate"));
            ASSERT_TRUE(close.contains(day)) << day.toString().toStdString();
            const double price = number(e.value("exercisePrice"));
            EXPECT_DOUBLE_EQ(price, close.value(day));
            EXPECT_NEAR(number(e.value("exerciseClearSum")),
                        number(e.value("nominalPrincipal")) * payoff(price), 0.005);
            ++exercises;
        }
        const int status = row.value("status").toInt();
        if (status == 2 || status == 7) {
            EXPECT_EQ(number(row.value("canNominalPrincipal")), principal - exercised - reviewing);
        }
        if (status == 5) {
            const QDate stop = dateOf(row.value("stopDate"));
            ASSERT_TRUE(close.contains(stop));
            const double final = number(row.value("lastPrice"));
            EXPECT_DOUBLE_EQ(final, close.value(stop));
            const double settled = number(row.value("settleMoney"));
            // It pays at its end only from its exercisable date on.
            const bool pays = stop >= dateOf(row.value("canNominalDate"));
            EXPECT_NEAR(settled,
                        pays ? (principal - exercised) * payoff(final)
                                * peer::StateB::demoRate(type, false)
                             : 0.0,
                        0.005);
            EXPECT_NEAR(number(row.value("ykmoney")), settled - number(row.value("optionFee")),
                        0.005);
        }
    }
    EXPECT_EQ(exercises, 2);
}

// An early end pays by one rule: a contract ended before its exercisable date (可行权日) pays
// nothing at its end and keeps its fee paid (the demo's contract ended the day after its
// trade); one ended early from that date on settles what is left at its end day's close by
// its formula, as an expiry does. The capital flow holds no settlement of the first.
TEST_F(PeerOptionContracts, AnEarlyEndPaysOnlyFromItsExercisableDate)
{
    at(localAt(2026, 12, 17, 14, 5));
    PeerServer server;
    installPeerRoutes(server);
    ASSERT_TRUE(server.start());
    OptionRoutes routes(server);
    const QString contractNo = QStringLiteral("OTC%1").arg(kUser * 100 + 67);
    const auto endedEarly = [&] {
        for (const QJsonValue &v : routes.ended()) {
            if (v.toObject().value("contractNo").toString() == contractNo)
                return routes.detail(v.toObject());
        }
        return QJsonObject();
    };
    const QJsonObject early = endedEarly();
    ASSERT_EQ(early.value("stopType").toInt(), 2) << "ended early";
    const QDate stop = dateOf(early.value("stopDate"));
    ASSERT_LT(stop, dateOf(early.value("canNominalDate")));
    EXPECT_EQ(early.value("settleMoney").toString(), "0.00");
    EXPECT_DOUBLE_EQ(number(early.value("ykmoney")), -number(early.value("optionFee")));
    for (const QJsonValue &v : routes.flows(25))
        EXPECT_NE(dateOf(QJsonValue(v.toObject().value("createDate").toString().left(10))), stop)
            << "no settlement on the day it ended";

    // The same contract traded long enough before its end to be exercisable then.
    peer::PeerAccount &account = server.state<peer::StateB>().account(kUser);
    for (qsizetype i = 0; i < account.endedOptions.size(); ++i) {
        QJsonObject row = account.endedOptions.at(i).toObject();
        if (row.value("contractNo").toString() != contractNo)
            continue;
        row.insert("tradeDate", "2026-11-02");
        row.insert("canNominalDate", "2026-12-02");
        account.endedOptions.replace(i, row);
    }
    const QJsonObject exercisable = endedEarly();
    const QString code = exercisable.value("innerCode").toString();
    const QMap<QDate, double> close = routes.dailyCloses(code);
    ASSERT_TRUE(close.contains(stop));
    const double open = exercisable.value("openPrice").toDouble();
    const double final = close.value(stop);
    EXPECT_DOUBLE_EQ(number(exercisable.value("lastPrice")), final);
    const bool call = exercisable.value("mType").toInt() == 1;
    const double payoff = std::max(0.0, (call ? final - open : open - final) / open);
    const int type = server.state<peer::StateA>().marketTypeOf(code);
    EXPECT_NEAR(number(exercisable.value("settleMoney")),
                number(exercisable.value("principal")) * payoff
                    * peer::StateB::demoRate(type, false),
                0.005);
}

// The capital flows hold the money the contracts moved, in HKD: the fee of each contract that
// came into force on its trade date (期权费), and each settlement that paid something on its day
// (期权收入): an exercise's at the rate it states, an ended contract's as it states.
TEST_F(PeerOptionContracts, TheCapitalFlowsHoldEachFeeAndSettlementOnItsDay)
{
    at(localAt(2026, 12, 17, 14, 5));
    PeerServer server;
    installPeerRoutes(server);
    ASSERT_TRUE(server.start());
    OptionRoutes routes(server);
    const QJsonArray rows = routes.all();
    QMultiMap<QDate, QString> fees, income;
    for (const QJsonValue &v : rows) {
        const QJsonObject row = v.toObject();
        const int status = row.value("status").toInt();
        if (status == 2 || status == 7 || status == 5)
            fees.insert(dateOf(row.value("tradeDate")),
                        QString::number(number(row.value("optionFee")), 'f', 2));
        for (const QJsonValue &e : row.value("optionexerciseList").toArray()) {
            const double hkd = number(e.toObject().value("exerciseClearSum"))
                * number(e.toObject().value("HKDsellRate"));
            if (hkd > 0)
                income.insert(dateOf(e.toObject().value("exerciseDate")),
                              QString::number(hkd, 'f', 2));
        }
        if (status == 5 && number(row.value("settleMoney")) > 0)
            income.insert(dateOf(row.value("stopDate")),
                          QString::number(number(row.value("settleMoney")), 'f', 2));
    }
    ASSERT_EQ(fees.size(), 5);
    ASSERT_FALSE(income.isEmpty());
    for (const auto &[type, expected] :
         { std::pair { 26, fees }, std::pair { 25, income } }) {
        SCOPED_TRACE(type);
        QMultiMap<QDate, QString> shown;
        for (const QJsonValue &v : routes.flows(type)) {
            const QJsonObject flow = v.toObject();
            EXPECT_EQ(flow.value("currency").toString(), QStringLiteral("HKD"));
            EXPECT_EQ(flow.value("targetMoney").toString(), flow.value("money").toString());
            shown.insert(dateOf(QJsonValue(flow.value("createDate").toString().left(10))),
                         flow.value("money").toString());
        }
        EXPECT_EQ(shown, expected);
    }
}

} // namespace
} // namespace optioncontracts
