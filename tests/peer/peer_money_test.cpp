// The test peer's money as its books keep it, over its real HTTP service on a fixed clock: an
// early termination's letter states the HKD record's current principal as 我的 shows it and the
// penalty of the contract's rule; a money request answered with success is in its list at once
// with its status, holds back what it takes out of the record 我的 shows, and the withdrawal's
// limit is that record's available principal.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <utility>

#include "funds_modes.h"
#include "peer_http.h"
#include "peer_on_the_clock.h"
#include "state_a.h"
#include "state_b.h"

namespace peermoney {

const QString kDemo = QStringLiteral("demo@quorvex.test");

double cents(double v) { return std::round(v * 100.0) / 100.0; }

class PeerMoney : public PeerOnTheClock
{
protected:
    // A Wednesday at 10:42 in Hong Kong's morning session; the books start on that day.
    virtual QDateTime startMoment() const
    {
        return QDateTime(QDate(2026, 12, 16), QTime(10, 42), Qt::LocalTime);
    }
    void SetUp() override
    {
        const QDateTime moment = startMoment();
        at(moment);
        m_peer.state<peer::StateB>().today = moment.date();
        PeerOnTheClock::SetUp();
        peer::StateA &a = m_peer.state<peer::StateA>();
        m_uid = a.userByEmail(kDemo)->id;
        m_token = a.openSession(m_uid);
    }

    QJsonObject post(const QByteArray &path, QJsonObject body = {})
    {
        body.insert("token", m_token);
        return testsupport::peerPost(m_peer, path, body);
    }
    QJsonValue data(const QByteArray &path, const QJsonObject &body = {})
    {
        const QJsonObject reply = post(path, body);
        EXPECT_EQ(reply.value("code").toString(), "0")
            << path.constData() << " " << reply.value("msg").toString().toStdString();
        return reply.value("data");
    }
    QJsonObject record(const QString &currency)
    {
        for (const QJsonValue &row : data("FinanceAppAPI/cash/queryUnitAssetsList").toArray()) {
            if (row.toObject().value("currency").toString() == currency)
                return row.toObject();
        }
        ADD_FAILURE() << "no record of " << currency.toStdString();
        return {};
    }
    // The HKD record's current principal as the terminal works it out on 我的: the cash, every
    // position at its price and the rate it is valued with less its cost, less the frozen cash.
    double hkdPrincipalAsTheTerminalHasIt()
    {
        const QJsonObject hkd = record("HKD");
        double principal = hkd.value("realcash").toDouble() - hkd.value("frozencash").toDouble();
        const QJsonArray positions
            = data("FinanceAppAPI/stock/queryStockHolding", { { "todayyk", 1 }, { "ispush", 0 } })
                  .toArray();
        EXPECT_FALSE(positions.isEmpty());
        for (const QJsonValue &v : positions) {
            const QJsonObject row = v.toObject();
            const bool isLong = row.value("openType").toInt() == 1;
            const double rate = peer::StateB::demoRate(row.value("type").toInt(), !isLong);
            principal += (isLong ? 1 : -1)
                * (row.value("currentPrice").toDouble() * rate * row.value("holdCount").toDouble()
                   - row.value("hkdTotalValue").toDouble());
        }
        return principal;
    }
    QJsonObject contract(qint64 id)
    {
        const QJsonArray rows
            = data("FinanceAppAPI/userApplyRecord/queryRecord", { { "id", id } }).toArray();
        return rows.isEmpty() ? QJsonObject() : rows.at(0).toObject();
    }
    // The rule: the financed amount at the contract's annual rate for every day from the
    // termination day to the expiry, over 365 days, to the cent.
    static double penaltyOf(const QJsonObject &contract, const QDate &stopDate)
    {
        const QDate expiry
            = QDate::fromString(contract.value("expireDate").toString(), "yyyy-MM-dd");
        const double rate = contract.value("yearRate").toString().chopped(1).toDouble() / 100;
        return cents(contract.value("enCreditCash").toDouble() * rate
                     * double(stopDate.daysTo(expiry)) / 365);
    }
    QJsonArray flows(int type)
    {
        return data("FinanceAppAPI/charge/queryUserCashFlow",
                    { { "startDate", startMoment().date().addDays(-30).toString("yyyy-MM-dd") },
                      { "endDate",
                        std::max(startMoment().date(), kit::Clock::now().date())
                            .toString("yyyy-MM-dd") },
                      { "type", type } })
            .toArray();
    }
    QJsonArray transfers(int type)
    {
        return data(
                   "FinanceAppAPI/charge/queryUserTransfer",
                   { { "startDate", "2026-12-10" }, { "endDate", "2026-12-16" }, { "type", type } })
            .toArray();
    }
    QJsonObject rowOf(const QJsonArray &rows, const QString &key, const QJsonValue &value)
    {
        for (const QJsonValue &v : rows) {
            if (v.toObject().value(key) == value)
                return v.toObject();
        }
        return {};
    }
    QJsonObject withdrawable(const QString &currency)
    {
        return data("FinanceAppAPI/charge/queryWithdrawalInterest", { { "currency", currency } })
            .toObject();
    }
    QJsonObject review(const QString &orderNo, const char *status)
    {
        return testsupport::peerPost(
            m_peer, "PeerControl/fundsReview",
            { { "email", kDemo }, { "orderNo", orderNo }, { "status", status } });
    }
    qint64 cardId() { return m_uid * 100 + 1; }
    // The contract's interest settled with its termination on `day` (its row in the interest
    // records) and the day it had been settled to before.
    std::pair<QJsonObject, QDate> interestSettledOn(qint64 contractId, const QDate &day)
    {
        QJsonObject owed;
        QDate settledTo;
        for (const QJsonValue &v : flows(9)) {
            const QJsonObject row = v.toObject();
            if (row.value("orderNo").toString() != QStringLiteral("FI%1").arg(contractId))
                continue;
            const QDate on
                = QDate::fromString(row.value("createDate").toString().left(10), "yyyy-MM-dd");
            if (on == day)
                owed = row;
            else
                settledTo = std::max(settledTo, on);
        }
        return { owed, settledTo };
    }

    qint64 m_uid = 0;
    QString m_token;
};

// The estimate, the letter awaiting signature and the letter of the ended contract: 当前本金 is
// the HKD record's current principal as 我的 has it, 罚息 the contract's financed amount at its
// rate over the days left, and 可取资金 the principal less the penalty. Confirmed, the penalty
// leaves the HKD cash as an interest row, with the interest since the last settlement, the
// letter keeps its figures and the account has no financing any more.
TEST_F(PeerMoney, TheTerminationLetterStatesTheHkdPrincipalAndTheContractsPenalty)
{
    const qint64 effectId = peer::StateB::effectFinanceId(m_uid);
    const QJsonObject inForce = contract(effectId);
    ASSERT_EQ(inForce.value("statusVal").toString(), "effect");
    const QDate today(2026, 12, 16);
    // The contract's days are Hong Kong's trading days: applied for, taking effect, and its
    // last trading day before the expiry.
    const QDate applied
        = QDate::fromString(inForce.value("applyDate").toString().left(10), "yyyy-MM-dd");
    const QDate effect
        = QDate::fromString(inForce.value("takeEffectDate").toString(), "yyyy-MM-dd");
    const QDate last = QDate::fromString(
        data("FinanceAppAPI/userApplyRecord/queryLastTradeDate", { { "id", effectId } }).toString(),
        "yyyy-MM-dd");
    const QDate expiry = QDate::fromString(inForce.value("expireDate").toString(), "yyyy-MM-dd");
    for (const QDate &day : { applied, effect, last }) {
        EXPECT_TRUE(day.isValid() && day.dayOfWeek() <= 5) << day.toString().toStdString();
    }
    EXPECT_LT(applied, effect);
    EXPECT_LT(last, expiry);
    EXPECT_GE(last.daysTo(expiry), 1);
    EXPECT_LE(last.daysTo(expiry), 3);

    const double penalty = penaltyOf(inForce, today);
    ASSERT_GT(penalty, 0);

    // A withdrawal of the contract's currency pays the same rule on its amount: the annual rate
    // over the days left; another currency pays none.
    EXPECT_NEAR(withdrawable("HKD").value("interest").toDouble(),
                0.068 * double(today.daysTo(expiry)) / 365, 1e-12);
    EXPECT_EQ(withdrawable("CNH").value("interest").toDouble(), 0);

    const double principal = hkdPrincipalAsTheTerminalHasIt();
    EXPECT_NEAR(record("HKD").value("currentCash").toDouble(), principal, 1e-6);
    EXPECT_EQ(record("HKD").value("levelnum").toDouble(), 2); // the contract's 1:2

    const QJsonObject estimate
        = data("FinanceAppAPI/userApplyRecord/queryStopLevelDetail").toObject();
    EXPECT_DOUBLE_EQ(estimate.value("currentMoney").toDouble(), cents(principal));
    EXPECT_DOUBLE_EQ(estimate.value("penaltyInterest").toDouble(), penalty);
    EXPECT_DOUBLE_EQ(estimate.value("drawTotal").toDouble(), cents(cents(principal) - penalty));

    data("FinanceAppAPI/userApplyRecord/stopLevelRecord");
    const QJsonObject letter
        = data("FinanceAppAPI/userApplyRecord/signLevelRecordDetail", { { "applyId", effectId } })
              .toObject();
    EXPECT_EQ(letter.value("stopDate").toString(), "2026-12-16");
    EXPECT_DOUBLE_EQ(letter.value("currentMoney").toDouble(), cents(principal));
    EXPECT_DOUBLE_EQ(letter.value("penaltyInterest").toDouble(), penalty);
    EXPECT_DOUBLE_EQ(letter.value("drawTotal").toDouble(), cents(cents(principal) - penalty));

    const double cash = record("HKD").value("realcash").toDouble();
    data("FinanceAppAPI/userApplyRecord/confirmSignLevelRecord",
         { { "applyId", effectId }, { "defaultDraw", 1 } });
    // The interest since its last settlement is settled with it, as a row of its own: the
    // financed amount at the annual rate over the days since, to the cent.
    const auto [owed, settledTo] = interestSettledOn(effectId, today);
    ASSERT_TRUE(settledTo.isValid());
    EXPECT_EQ(owed.value("createDate").toString(), "2026-12-16 10:42:00");
    const double interest = -owed.value("money").toString().toDouble();
    EXPECT_DOUBLE_EQ(interest,
                     cents(inForce.value("enCreditCash").toDouble() * 0.068
                           * double(settledTo.daysTo(today)) / 365));
    EXPECT_NEAR(record("HKD").value("realcash").toDouble(), cash - penalty - interest, 1e-6);
    const double shown = hkdPrincipalAsTheTerminalHasIt();
    EXPECT_NEAR(shown, principal - penalty - interest, 1e-6);
    EXPECT_EQ(record("HKD").value("levelnum").toDouble(), 0);
    EXPECT_EQ(withdrawable("HKD").value("interest").toDouble(), 0) << "no contract in force";
    const QJsonObject charged = rowOf(flows(9), "mark", "融资提前终止罚息");
    EXPECT_EQ(charged.value("money").toString(), QString::number(-penalty, 'f', 2));
    EXPECT_EQ(charged.value("createDate").toString(), "2026-12-16 10:42:00");
    const QJsonObject stopped = contract(effectId);
    EXPECT_EQ(stopped.value("statusVal").toString(), "stop");
    EXPECT_EQ(stopped.value("stopCheckDate").toString(), "2026-12-16");
    // The letter agrees with 我的 right after: its principal is the one the interest booked in
    // the same step left, and what remains once the penalty is taken is 我的's principal.
    const QJsonObject ended
        = data("FinanceAppAPI/userApplyRecord/queryHisSignRecord", { { "applyId", effectId } })
              .toObject();
    EXPECT_DOUBLE_EQ(ended.value("currentMoney").toDouble(), cents(principal - interest));
    EXPECT_DOUBLE_EQ(ended.value("penaltyInterest").toDouble(), penalty);
    EXPECT_DOUBLE_EQ(ended.value("drawTotal").toDouble(), cents(shown));

    // The contract ended months ago: its letter's penalty follows the same rule from its day.
    const QJsonObject old = contract(peer::StateB::endedFinanceId(m_uid));
    const QJsonObject oldLetter = data("FinanceAppAPI/userApplyRecord/queryHisSignRecord",
                                       { { "applyId", peer::StateB::endedFinanceId(m_uid) } })
                                      .toObject();
    const QDate oldStop = QDate::fromString(oldLetter.value("stopDate").toString(), "yyyy-MM-dd");
    ASSERT_TRUE(oldStop.isValid());
    EXPECT_LT(oldStop, QDate::fromString(old.value("expireDate").toString(), "yyyy-MM-dd"));
    EXPECT_GE(oldStop, QDate::fromString(old.value("takeEffectDate").toString(), "yyyy-MM-dd"));
    EXPECT_DOUBLE_EQ(oldLetter.value("penaltyInterest").toDouble(), penaltyOf(old, oldStop));
    EXPECT_DOUBLE_EQ(oldLetter.value("drawTotal").toDouble(),
                     cents(oldLetter.value("currentMoney").toDouble()
                           - oldLetter.value("penaltyInterest").toDouble()));
}

// A termination asked for on a shut day takes the next trading day: on Saturday 2026-12-19 the
// estimate and the letter name Monday 2026-12-21 and count the penalty from it, as a withdrawal's
// penalty rate does. Confirmed on Saturday, it is 终止审核中 and nothing is booked: the records,
// the interest records and Friday's 今日盈亏 stay as they were, and its letter follows 我的. When
// Monday's trading day begins it settles: the interest to Monday and the penalty, two rows dated
// at Hong Kong's open, the contract 已终止 with Monday as stopCheckDate, and the letter keeps the
// figures of that moment, which agree with 我的 then.
class PeerMoneyOnSaturday : public PeerMoney
{
protected:
    QDateTime startMoment() const override
    {
        return QDateTime(QDate(2026, 12, 19), QTime(11, 5), Qt::LocalTime);
    }
    QJsonObject letterOf(qint64 id)
    {
        return data("FinanceAppAPI/userApplyRecord/queryHisSignRecord", { { "applyId", id } })
            .toObject();
    }
};

TEST_F(PeerMoneyOnSaturday, ATerminationConfirmedOnAShutDaySettlesWhenItsTradingDayBegins)
{
    const qint64 effectId = peer::StateB::effectFinanceId(m_uid);
    const QJsonObject inForce = contract(effectId);
    ASSERT_EQ(inForce.value("statusVal").toString(), "effect");
    const QDate monday(2026, 12, 21);
    const QDate expiry = QDate::fromString(inForce.value("expireDate").toString(), "yyyy-MM-dd");
    const double penalty = penaltyOf(inForce, monday);
    ASSERT_GT(penalty, 0);
    ASSERT_NE(penalty, penaltyOf(inForce, QDate(2026, 12, 19)));
    EXPECT_NEAR(withdrawable("HKD").value("interest").toDouble(),
                0.068 * double(monday.daysTo(expiry)) / 365, 1e-12);

    const double principal = cents(hkdPrincipalAsTheTerminalHasIt());
    const QJsonObject estimate
        = data("FinanceAppAPI/userApplyRecord/queryStopLevelDetail").toObject();
    EXPECT_DOUBLE_EQ(estimate.value("penaltyInterest").toDouble(), penalty);
    EXPECT_DOUBLE_EQ(estimate.value("drawTotal").toDouble(), cents(principal - penalty));

    data("FinanceAppAPI/userApplyRecord/stopLevelRecord");
    EXPECT_EQ(contract(effectId).value("stopSubmitDate").toString(), "2026-12-19 11:05:00");
    const QJsonObject letter
        = data("FinanceAppAPI/userApplyRecord/signLevelRecordDetail", { { "applyId", effectId } })
              .toObject();
    EXPECT_EQ(letter.value("stopDate").toString(), "2026-12-21");
    EXPECT_DOUBLE_EQ(letter.value("penaltyInterest").toDouble(), penalty);
    EXPECT_DOUBLE_EQ(letter.value("drawTotal").toDouble(), cents(principal - penalty));

    const QJsonObject before = record("HKD");
    const QJsonArray interestRows = flows(9);
    data("FinanceAppAPI/userApplyRecord/confirmSignLevelRecord",
         { { "applyId", effectId }, { "defaultDraw", 1 } });
    {
        SCOPED_TRACE("Saturday, confirmed");
        const QJsonObject waiting = contract(effectId);
        EXPECT_EQ(waiting.value("statusVal").toString(), "stopCheck");
        EXPECT_EQ(waiting.value("status").toString(), "终止审核中");
        EXPECT_EQ(waiting.value("stopCheckDate").toString(), "");
        EXPECT_EQ(flows(9), interestRows) << "nothing is booked on the shut day";
        const QJsonObject hkd = record("HKD");
        for (const char *key : { "realcash", "currentCash", "todayyk", "totalyk", "levelnum" })
            EXPECT_DOUBLE_EQ(hkd.value(key).toDouble(), before.value(key).toDouble()) << key;
        const QJsonObject pending = letterOf(effectId);
        EXPECT_EQ(pending.value("stopDate").toString(), "2026-12-21");
        EXPECT_DOUBLE_EQ(pending.value("currentMoney").toDouble(),
                         cents(hkdPrincipalAsTheTerminalHasIt()));
        EXPECT_DOUBLE_EQ(pending.value("penaltyInterest").toDouble(), penalty);
        // A confirmed termination is not confirmed again.
        EXPECT_EQ(post("FinanceAppAPI/userApplyRecord/confirmSignLevelRecord",
                       { { "applyId", effectId }, { "defaultDraw", 1 } })
                      .value("code")
                      .toString(),
                  "1");
    }

    // Monday, half an hour after Hong Kong's open: the first use finds it settled at the open.
    at(QDateTime(monday, QTime(10, 0), Qt::LocalTime));
    const QJsonObject stopped = contract(effectId);
    EXPECT_EQ(stopped.value("statusVal").toString(), "stop");
    EXPECT_EQ(stopped.value("status").toString(), "已终止");
    EXPECT_EQ(stopped.value("stopCheckDate").toString(), "2026-12-21");
    const auto [owed, settledTo] = interestSettledOn(effectId, monday);
    ASSERT_TRUE(settledTo.isValid());
    EXPECT_EQ(owed.value("createDate").toString(), "2026-12-21 09:30:00");
    const double interest = -owed.value("money").toString().toDouble();
    EXPECT_DOUBLE_EQ(interest,
                     cents(inForce.value("enCreditCash").toDouble() * 0.068
                           * double(settledTo.daysTo(monday)) / 365));
    const QJsonObject charged
        = rowOf(data("FinanceAppAPI/charge/queryUserCashFlow",
                     { { "startDate", "2026-12-14" }, { "endDate", "2026-12-21" }, { "type", 9 } })
                    .toArray(),
                "mark", "融资提前终止罚息");
    EXPECT_EQ(charged.value("money").toString(), QString::number(-penalty, 'f', 2));
    EXPECT_EQ(charged.value("createDate").toString(), "2026-12-21 09:30:00");
    EXPECT_NEAR(record("HKD").value("realcash").toDouble(),
                before.value("realcash").toDouble() - penalty - interest, 1e-6);
    EXPECT_EQ(record("HKD").value("levelnum").toDouble(), 0);

    const double shown = hkdPrincipalAsTheTerminalHasIt();
    const QJsonObject ended = letterOf(effectId);
    EXPECT_EQ(ended.value("stopDate").toString(), "2026-12-21");
    EXPECT_DOUBLE_EQ(ended.value("currentMoney").toDouble(), cents(shown + penalty));
    EXPECT_DOUBLE_EQ(ended.value("penaltyInterest").toDouble(), penalty);
    EXPECT_DOUBLE_EQ(ended.value("drawTotal").toDouble(), cents(shown));
    // Later it keeps that moment's figures, whatever the market does.
    at(QDateTime(monday, QTime(14, 0), Qt::LocalTime));
    EXPECT_EQ(letterOf(effectId), ended);
}

// What may be withdrawn is the record's available principal (the one 我的 shows), and a
// withdrawal answered with success is in 提现记录 at once as 审核中, holding its amount back in
// the record's frozen cash: out of the current and the available principal, so the limit
// drops by it. Done, it leaves the cash as the day's and the net withdrawal; refused, the
// hold comes back.
TEST_F(PeerMoney, AWithdrawalIsListedAtOnceAndHeldBackFromTheRecordsAvailablePrincipal)
{
    const struct
    {
        const char *currency;
        double amount;
        const char *review;
    } cases[] = { { "CNH", 1000, "done" }, { "HKD", 299000, "refused" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.currency);
        const QString currency = QString::fromLatin1(c.currency);
        const QJsonObject before = record(currency);
        const double available = before.value("fycash").toDouble();
        ASSERT_GT(available, c.amount);
        EXPECT_DOUBLE_EQ(withdrawable(currency).value("currentCash").toDouble(), cents(available));
        EXPECT_DOUBLE_EQ(withdrawable(currency).value("remainderCash").toDouble(),
                         cents(before.value("currentCash").toDouble()));

        // A cent more than the record's available principal is refused.
        const QJsonObject tooMuch = post("FinanceAppAPI/charge/withdrawal",
                                         { { "accountNo", before.value("accountno") },
                                           { "money", QString::number(available + 0.01, 'f', 2) },
                                           { "bankId", cardId() },
                                           { "currency", currency } });
        EXPECT_EQ(tooMuch.value("msg").toString(), "可提金额不足");

        const QJsonObject answer = post("FinanceAppAPI/charge/withdrawal",
                                        { { "accountNo", before.value("accountno") },
                                          { "money", QString::number(c.amount, 'f', 2) },
                                          { "bankId", cardId() },
                                          { "currency", currency } });
        ASSERT_EQ(answer.value("code").toString(), "0");
        const QJsonObject row = rowOf(flows(4), "money", QString::number(c.amount, 'f', 2));
        EXPECT_EQ(row.value("statusStr").toString(), "审核中");
        EXPECT_EQ(row.value("currency").toString(), currency);
        EXPECT_EQ(row.value("createDate").toString(), "2026-12-16 10:42:00");
        const QString orderNo = row.value("orderNo").toString();
        ASSERT_FALSE(orderNo.isEmpty());

        const QJsonObject held = record(currency);
        EXPECT_NEAR(held.value("frozencash").toDouble(),
                    before.value("frozencash").toDouble() + c.amount, 1e-6);
        EXPECT_NEAR(held.value("currentCash").toDouble(),
                    before.value("currentCash").toDouble() - c.amount, 1e-6);
        EXPECT_NEAR(held.value("fycash").toDouble(), available - c.amount, 1e-6);
        EXPECT_NEAR(withdrawable(currency).value("currentCash").toDouble(),
                    cents(available - c.amount), 1e-6);
        EXPECT_DOUBLE_EQ(withdrawable(currency).value("withDrawcash").toDouble(), c.amount);
        // The day's and the whole profit take no loss from money that is leaving.
        EXPECT_NEAR(held.value("totalyk").toDouble(), before.value("totalyk").toDouble(), 1e-6);

        ASSERT_EQ(review(orderNo, c.review).value("code").toString(), "0");
        const QJsonObject after = record(currency);
        EXPECT_NEAR(after.value("frozencash").toDouble(), before.value("frozencash").toDouble(),
                    1e-6);
        if (QLatin1String(c.review) == QLatin1String("done")) {
            EXPECT_EQ(rowOf(flows(4), "orderNo", orderNo).value("statusStr").toString(), "成功");
            EXPECT_NEAR(after.value("realcash").toDouble(),
                        before.value("realcash").toDouble() - c.amount, 1e-6);
            EXPECT_NEAR(after.value("netIncome").toDouble(),
                        before.value("netIncome").toDouble() - c.amount, 1e-6);
            EXPECT_NEAR(after.value("fycash").toDouble(), available - c.amount, 1e-6);
        } else {
            EXPECT_EQ(rowOf(flows(4), "orderNo", orderNo).value("statusStr").toString(), "拒绝");
            EXPECT_NEAR(after.value("realcash").toDouble(), before.value("realcash").toDouble(),
                        1e-6);
            EXPECT_NEAR(withdrawable(currency).value("currentCash").toDouble(), cents(available),
                        1e-6);
        }
    }
}

// What may leave a record is its available principal to the cent, the figure 我的 shows: the
// HKD record's works out in fractions of a cent (positions valued at their rates), and the
// withdrawal and exchange dialogs cut what they are given, so an unrounded figure showed a cent
// less than 我的 and refused 我的's amount. That amount is taken in full, by a withdrawal and
// by an exchange alike, and leaves nothing to take: no negative remainder, a cent more refused.
class PeerMoneyToTheCent : public PeerMoney
{
protected:
    // Takes 我的's 可用本金 of the HKD record out through `withdrawal` or an exchange.
    void takeAll(bool withdrawal)
    {
        const QJsonObject hkd = record("HKD");
        const double available = hkd.value("fycash").toDouble();
        // The fixture's moment gives the case: an available principal in fractions of a cent.
        ASSERT_NE(available, cents(available));
        const QString shown = QString::number(available, 'f', 2); // 我的's 可用本金
        EXPECT_DOUBLE_EQ(withdrawable("HKD").value("currentCash").toDouble(), shown.toDouble());
        EXPECT_DOUBLE_EQ(withdrawable("HKD").value("remainderCash").toDouble(),
                         cents(hkd.value("currentCash").toDouble()));

        const auto ask = [&](const QString &amount) {
            if (withdrawal) {
                return post("FinanceAppAPI/charge/withdrawal",
                            { { "accountNo", hkd.value("accountno") },
                              { "money", amount },
                              { "bankId", cardId() },
                              { "currency", "HKD" } });
            }
            return post("FinanceAppAPI/charge/exchangeCurrency",
                        { { "currency", "HKD" }, { "amount", amount }, { "remark", "" } });
        };
        const QJsonObject taken = ask(shown);
        EXPECT_EQ(taken.value("code").toString(), "0")
            << taken.value("msg").toString().toStdString();
        const double left = withdrawable("HKD").value("currentCash").toDouble();
        EXPECT_EQ(left, 0.0);
        EXPECT_FALSE(std::signbit(left));
        EXPECT_EQ(ask(QStringLiteral("0.01")).value("msg").toString(),
                  withdrawal ? "可提金额不足" : "可兑换金额不足");
    }
};

TEST_F(PeerMoneyToTheCent, AWithdrawalTakesTheAvailablePrincipalShown) { takeAll(true); }
TEST_F(PeerMoneyToTheCent, AnExchangeTakesTheAvailablePrincipalShown) { takeAll(false); }

// A deposit notice answered with success is at once in 入金记录 and in the deposit dialog's
// entries, 审核中 and 入账中, and holds nothing back; credited, it joins the HKD cash and the
// day's and the net deposits. An exchange is at once in 换汇记录 as 审核中 and holds its amount
// back; done, the other currency receives it at the demo day's rate.
TEST_F(PeerMoney, ADepositNoticeAndAnExchangeAreListedAtOnceWithTheirStatus)
{
    peer::StateB &b = m_peer.state<peer::StateB>();
    b.uploads.insert("obj-receipt",
                     peer::PeerUpload { "obj-receipt", "r.jpg", "jpg", "\xFF\xD8\xFF" });
    const QJsonObject hkd = record("HKD");
    const QJsonObject deposit = post("FinanceAppAPI/charge/xianxia",
                                     { { "bankid", cardId() },
                                       { "cyn", 2 },
                                       { "money", "12345.67" },
                                       { "files", "obj-receipt" },
                                       { "targetCurrency", "HKD" } });
    ASSERT_EQ(deposit.value("code").toString(), "0");
    const QJsonObject row = rowOf(flows(3), "money", "12345.67");
    EXPECT_EQ(row.value("statusStr").toString(), "审核中");
    EXPECT_EQ(row.value("currency").toString(), "HKD");
    const QString orderNo = row.value("orderNo").toString();
    const QJsonObject entry
        = rowOf(data("FinanceAppAPI/charge/queryExchangeCharge").toArray(), "orderNo", orderNo);
    EXPECT_DOUBLE_EQ(entry.value("price").toDouble(), 12345.67);
    EXPECT_EQ(entry.value("status").toInt(), 2); // 入账中
    EXPECT_DOUBLE_EQ(record("HKD").value("realcash").toDouble(), hkd.value("realcash").toDouble());

    ASSERT_EQ(review(orderNo, "done").value("code").toString(), "0");
    const QJsonObject credited = record("HKD");
    EXPECT_NEAR(credited.value("realcash").toDouble(), hkd.value("realcash").toDouble() + 12345.67,
                1e-6);
    EXPECT_NEAR(credited.value("todayDeposit").toDouble(),
                hkd.value("todayDeposit").toDouble() + 12345.67, 1e-6);
    EXPECT_NEAR(credited.value("todayyk").toDouble(), hkd.value("todayyk").toDouble(), 1e-6);
    EXPECT_EQ(rowOf(flows(3), "orderNo", orderNo).value("statusStr").toString(), "成功");
    EXPECT_EQ(rowOf(data("FinanceAppAPI/charge/queryExchangeCharge").toArray(), "orderNo", orderNo)
                  .value("status")
                  .toInt(),
              1);

    // 7,800 HKD out to CNH.
    const QJsonObject cnh = record("CNH");
    const double hkdAvailable = withdrawable("HKD").value("currentCash").toDouble();
    ASSERT_EQ(post("FinanceAppAPI/charge/exchangeCurrency",
                   { { "currency", "HKD" }, { "amount", "7800" }, { "remark", "A股" } })
                  .value("code")
                  .toString(),
              "0");
    const QJsonObject exchange = rowOf(transfers(28), "mark", "A股");
    EXPECT_EQ(exchange.value("statusStr").toString(), "审核中");
    EXPECT_EQ(exchange.value("money").toString(), "7800.00");
    EXPECT_EQ(exchange.value("targetCurrency").toString(), "CNH");
    EXPECT_NEAR(withdrawable("HKD").value("currentCash").toDouble(), hkdAvailable - 7800, 1e-6);
    ASSERT_EQ(review(exchange.value("orderNo").toString(), "done").value("code").toString(), "0");
    EXPECT_NEAR(record("CNH").value("realcash").toDouble(),
                cnh.value("realcash").toDouble() + cents(7800 / 1.0892), 1e-6);
    EXPECT_EQ(rowOf(transfers(28), "mark", "A股").value("targetMoney").toString(), "7161.22");
}

// A withdrawal pays the penalty its dialog quoted when it was asked for (the rate times the
// amount, to the cent), even when the rate changes before the review: done, the whole amount
// leaves the cash, the penalty as a row of 结息记录 of its own and the rest as what was paid out,
// so the net deposits fall by what was paid and the whole profit by the penalty alone.
TEST_F(PeerMoney, AWithdrawalPaysThePenaltyItsDialogQuoted)
{
    const double rate = withdrawable("HKD").value("interest").toDouble();
    ASSERT_GT(rate, 0) << "the contract in force";
    const double amount = 12345.67;
    const double quoted = cents(rate * amount);
    ASSERT_GT(quoted, 0);
    const QJsonObject before = record("HKD");
    ASSERT_EQ(post("FinanceAppAPI/charge/withdrawal",
                   { { "accountNo", before.value("accountno") },
                     { "money", QString::number(amount, 'f', 2) },
                     { "bankId", cardId() },
                     { "currency", "HKD" } })
                  .value("code")
                  .toString(),
              "0");
    const QString orderNo
        = rowOf(flows(4), "money", QString::number(amount, 'f', 2)).value("orderNo").toString();
    ASSERT_FALSE(orderNo.isEmpty());
    ASSERT_EQ(
        testsupport::peerPost(m_peer, "PeerControl/fundsInterest",
                              { { "email", kDemo }, { "currency", "HKD" }, { "interest", 0.5 } })
            .value("code")
            .toString(),
        "0");
    ASSERT_EQ(review(orderNo, "done").value("code").toString(), "0");

    const QJsonObject paid = rowOf(flows(4), "orderNo", orderNo);
    EXPECT_EQ(paid.value("money").toString(), QString::number(amount, 'f', 2));
    EXPECT_EQ(paid.value("targetMoney").toString(), QString::number(amount - quoted, 'f', 2));
    const QJsonObject charged = rowOf(flows(9), "orderNo", "FP" + orderNo);
    EXPECT_EQ(charged.value("money").toString(), QString::number(-quoted, 'f', 2));
    EXPECT_EQ(charged.value("mark").toString(), "提现罚息");
    EXPECT_EQ(charged.value("statusStr").toString(), "成功");
    const QJsonObject after = record("HKD");
    EXPECT_NEAR(after.value("realcash").toDouble(), before.value("realcash").toDouble() - amount,
                1e-6);
    EXPECT_NEAR(after.value("netIncome").toDouble(),
                before.value("netIncome").toDouble() - (amount - quoted), 1e-6);
    EXPECT_NEAR(after.value("totalyk").toDouble(), before.value("totalyk").toDouble() - quoted,
                1e-6);
}

// 机构内转 books what its dialogs quote: queryWithdrawalInterest gives the source's rate, the
// dialog shows 罚息 = rate × amount and 实际转账金额 = amount − 罚息; the transfer takes the
// whole amount from the source, credits the target what the dialog said and books the penalty
// as a row of 结息记录 naming the source; without a rate the whole amount arrives and nothing
// else is booked. The institution's own records do not move.
class PeerOrganTransfer : public PeerMoney
{
protected:
    void SetUp() override
    {
        PeerMoney::SetUp();
        peer::StateA &a = m_peer.state<peer::StateA>();
        m_uid = a.userByEmail(peer::FundsModes::organEmail)->id;
        m_token = a.openSession(m_uid);
    }
    QString organId(int i) const { return QString::number(m_uid * 10 + 1 + i); }
    QJsonObject cashOf(int i, const QString &currency)
    {
        return data("FinanceAppAPI/charge/queryWithdrawalInterest",
                    { { "currency", currency }, { "userid", organId(i) } })
            .toObject();
    }
};

TEST_F(PeerOrganTransfer, ATransferBooksThePenaltyItsDialogQuoted)
{
    const struct
    {
        const char *currency;
        double amount;
        double penalty; // what the dialog shows: the rate × the amount, to the cent
    } cases[] = { { "CNH", 5000.12, 5.00 }, { "HKD", 5000.12, 0 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.currency);
        const QString currency = QString::fromLatin1(c.currency);
        const QJsonObject source = cashOf(0, currency);
        const double target = cashOf(1, currency).value("currentCash").toDouble();
        EXPECT_DOUBLE_EQ(cents(source.value("interest").toDouble() * c.amount), c.penalty);
        const QJsonArray records = data("FinanceAppAPI/cash/queryUnitAssetsList").toArray();
        const QJsonArray interestRows = flows(9);

        ASSERT_EQ(post("FinanceAppAPI/organ/innerTransefer",
                       { { "sourceid", organId(0) },
                         { "targetid", organId(1) },
                         { "money", c.amount },
                         { "mark", "调拨" },
                         { "currency", currency } })
                      .value("code")
                      .toString(),
                  "0");
        EXPECT_NEAR(cashOf(0, currency).value("currentCash").toDouble(),
                    source.value("currentCash").toDouble() - c.amount, 1e-6);
        EXPECT_NEAR(cashOf(1, currency).value("currentCash").toDouble(),
                    target + c.amount - c.penalty, 1e-6);
        const QJsonObject moved = rowOf(transfers(27), "currency", currency);
        EXPECT_EQ(moved.value("money").toString(), QString::number(c.amount - c.penalty, 'f', 2));
        EXPECT_EQ(moved.value("sourceAccount").toString(), organId(0));
        EXPECT_EQ(moved.value("targetAccount").toString(), organId(1));
        EXPECT_EQ(moved.value("mark").toString(), "调拨");
        if (c.penalty > 0) {
            const QJsonObject charged = rowOf(flows(9), "mark", "转账罚息");
            EXPECT_EQ(charged.value("money").toString(), QString::number(-c.penalty, 'f', 2));
            EXPECT_EQ(charged.value("currency").toString(), currency);
            EXPECT_EQ(charged.value("sourceAccount").toString(), organId(0));
        } else {
            EXPECT_EQ(flows(9), interestRows);
        }
        EXPECT_EQ(data("FinanceAppAPI/cash/queryUnitAssetsList").toArray(), records);
    }
}

// Money moves in whole cents: a withdrawal, an exchange, a deposit notice or a transfer between
// an institution's accounts of more than two decimals, as text or as a number, is refused with
// the reason and changes nothing (the records, the capital flow, the deposit entries, the
// institution's accounts and the requests kept stay as they were). Two decimals are taken.
TEST_F(PeerMoney, MoneyPastTheCentIsRefusedAndChangesNothing)
{
    peer::StateB &b = m_peer.state<peer::StateB>();
    b.uploads.insert("obj-receipt",
                     peer::PeerUpload { "obj-receipt", "r.jpg", "jpg", "\xFF\xD8\xFF" });
    peer::StateA &a = m_peer.state<peer::StateA>();
    const qint64 organUid = a.userByEmail(peer::FundsModes::organEmail)->id;
    const QString organToken = a.openSession(organUid);
    // Looked up each time: seeding an account may move the others.
    const auto mine = [&]() -> const peer::PeerAccount & { return b.account(m_uid); };
    const auto organ = [&]() -> const peer::PeerAccount & { return b.account(organUid, true); };
    ASSERT_EQ(organ().organAccounts.size(), 2);
    const QString accountNo = record("HKD").value("accountno").toString();

    const auto withdrawal = [&](const QJsonValue &money, const char *currency = "HKD") {
        return QJsonObject { { "accountNo", accountNo },
                             { "money", money },
                             { "bankId", cardId() },
                             { "currency", currency } };
    };
    const auto exchange = [](const char *currency, const QJsonValue &amount) {
        return QJsonObject { { "currency", currency }, { "amount", amount }, { "remark", "" } };
    };
    const auto deposit = [&](const QJsonValue &money) {
        return QJsonObject { { "bankid", cardId() },
                             { "cyn", 2 },
                             { "money", money },
                             { "files", "obj-receipt" },
                             { "targetCurrency", "HKD" } };
    };
    const auto transfer = [&](const QJsonValue &money) {
        return QJsonObject { { "sourceid", QString::number(organ().organAccounts.at(0).id) },
                             { "targetid", QString::number(organ().organAccounts.at(1).id) },
                             { "money", money },
                             { "mark", "" },
                             { "currency", "HKD" } };
    };
    const QByteArray withdrawalPath = "FinanceAppAPI/charge/withdrawal";
    const QByteArray exchangePath = "FinanceAppAPI/charge/exchangeCurrency";
    const QByteArray depositPath = "FinanceAppAPI/charge/xianxia";
    const QByteArray transferPath = "FinanceAppAPI/organ/innerTransefer";
    // Everything a money request may change.
    const auto books = [&] {
        QJsonArray organCash;
        for (const peer::PeerOrganAccount &o : organ().organAccounts)
            organCash.append(QJsonObject { { "HKD", o.cash.value("HKD").currentCash },
                                           { "CNH", o.cash.value("CNH").currentCash } });
        return QJsonArray { data("FinanceAppAPI/cash/queryUnitAssetsList"),
                            mine().cashFlows,
                            data("FinanceAppAPI/charge/queryExchangeCharge"),
                            organCash,
                            organ().cashFlows,
                            double(mine().pendingMoney.size()),
                            double(mine().withdrawals.size()),
                            double(mine().exchanges.size()),
                            double(mine().offlineDeposits.size()),
                            double(organ().transfers.size()) };
    };
    const struct
    {
        const char *name;
        QByteArray path;
        QJsonObject body;
        bool organ = false;
    } refused[] = {
        { "an exchange of 5,000.123 CNH", exchangePath, exchange("CNH", "5000.123") },
        { "a withdrawal of 100.123 HKD", withdrawalPath, withdrawal("100.123") },
        { "a withdrawal of 100.123 HKD as a number", withdrawalPath, withdrawal(100.123) },
        { "a deposit notice of 100.005 HKD", depositPath, deposit("100.005") },
        { "a transfer of 1,000.001 HKD", transferPath, transfer(1000.001), true },
        // A hair past the cent, which a double holds within a hair of a whole cent.
        { "an exchange of 10.0000000001 CNH", exchangePath, exchange("CNH", "10.0000000001") },
        { "a withdrawal of 10.000000001 HKD as a number", withdrawalPath,
          withdrawal(10.000000001) },
        { "a withdrawal of 100.10000000000000001 HKD, 100.1 as a double", withdrawalPath,
          withdrawal("100.10000000000000001") },
        { "a deposit notice of 100.0000000001 HKD", depositPath, deposit("100.0000000001") },
        { "a transfer of 1,000.0000000001 HKD", transferPath, transfer(1000.0000000001), true },
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.name);
        const QJsonArray before = books();
        QJsonObject body = r.body;
        body.insert("token", r.organ ? organToken : m_token);
        const QJsonObject reply = testsupport::peerPost(m_peer, r.path, body);
        EXPECT_EQ(reply.value("code").toString(), "1");
        EXPECT_EQ(reply.value("msg").toString(), "金额最多两位小数");
        EXPECT_EQ(books(), before);
    }

    const struct
    {
        const char *name;
        QByteArray path;
        QJsonObject body;
        double amount;
        bool organ = false;
    } taken[] = {
        { "a withdrawal of 0.10 CNH", withdrawalPath, withdrawal("0.10", "CNH"), 0.1 },
        { "a withdrawal of 0.2 CNH as a number", withdrawalPath, withdrawal(0.2, "CNH"), 0.2 },
        { "an exchange of 5,000.12 CNH", exchangePath, exchange("CNH", "5000.12"), 5000.12 },
        { "an exchange of 1,000.500 HKD", exchangePath, exchange("HKD", "1000.500"), 1000.5 },
        { "a withdrawal of 100.12 HKD", withdrawalPath, withdrawal("100.12"), 100.12 },
        { "a withdrawal of 100.1 HKD as a number", withdrawalPath, withdrawal(100.1), 100.1 },
        { "a deposit notice of 100.05 HKD", depositPath, deposit("100.05"), 100.05 },
        { "a transfer of 1,000.01 HKD", transferPath, transfer(1000.01), 1000.01, true },
    };
    for (const auto &t : taken) {
        SCOPED_TRACE(t.name);
        const double organCash = organ().organAccounts.at(0).cash.value("HKD").currentCash;
        QJsonObject body = t.body;
        body.insert("token", t.organ ? organToken : m_token);
        const QJsonObject reply = testsupport::peerPost(m_peer, t.path, body);
        ASSERT_EQ(reply.value("code").toString(), "0")
            << reply.value("msg").toString().toStdString();
        if (t.organ)
            EXPECT_DOUBLE_EQ(organ().organAccounts.at(0).cash.value("HKD").currentCash,
                             organCash - t.amount);
        else
            EXPECT_DOUBLE_EQ(mine().pendingMoney.last().amount, t.amount);
    }
    // Nothing the books keep in a record is past the cent: every stored figure of money (the
    // HKD record's principal and available principal are worked out from the positions).
    for (const QJsonValue &v : data("FinanceAppAPI/cash/queryUnitAssetsList").toArray()) {
        const QJsonObject record = v.toObject();
        SCOPED_TRACE(record.value("currency").toString().toStdString());
        QList<const char *> keys { "realcash",     "frozencash",        "netIncome",
                                   "todayDeposit", "todayWithdrawal",   "transfercash",
                                   "lastdayFrozenCash", "totalTransfercash" };
        if (record.value("currency").toString() != QLatin1String("HKD"))
            keys << "currentCash" << "fycash";
        for (const char *key : keys) {
            const double figure = record.value(QLatin1String(key)).toDouble();
            EXPECT_EQ(figure, cents(figure)) << key << " " << std::setprecision(17) << figure;
        }
    }
    EXPECT_EQ(organ().organAccounts.at(0).cash.value("HKD").currentCash,
              cents(organ().organAccounts.at(0).cash.value("HKD").currentCash));
}

} // namespace peermoney
