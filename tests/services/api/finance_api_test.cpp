// The margin-financing endpoints against the test peer, following one contract from
// application to early termination.
#include <cmath>

#include "account_peer_fixture.h"
#include "funds_modes.h"
#include "services/api/mine_api.h"

namespace {

// Entries go in one by one in the order written, and the tests compare the sent keys as an ordered
// list, so the order at the call site is part of what is checked. map({}) gives an empty object,
// not null.
kit::OrderedJson map(std::initializer_list<std::pair<const char *, kit::OrderedJson>> entries)
{
    kit::OrderedJson out = kit::OrderedJson::object();
    for (const auto &[key, value] : entries)
        out.insert(QString::fromUtf8(key), value);
    return out;
}

// Data as compact JSON (object keys sorted), text as it stands.
QString compact(const QJsonValue &data)
{
    // QJsonDocument holds only an object or an array at its top level, so scalar data needs the
    // separate branch at the end.
    if (data.isObject())
        return QString::fromUtf8(QJsonDocument(data.toObject()).toJson(QJsonDocument::Compact));
    if (data.isArray())
        return QString::fromUtf8(QJsonDocument(data.toArray()).toJson(QJsonDocument::Compact));
    // Text comes back without quotes. A number, a boolean or an absent key gives "?", since an
    // undefined QJsonValue is not null; "ok:null" therefore proves that the data was there and was
    // null.
    return data.isString() ? data.toString()
                           : (data.isNull() ? QStringLiteral("null") : QStringLiteral("?"));
}

// A change's one outcome handed to the whole-reply callbacks: done as the reply, refused or
// unknown as the envelope.
MineApi::Outcome asReply(MineApi::ReplySuccess ok, MineApi::Failure fail)
{
    // Both callbacks are captured by value because the outcome arrives after asReply has returned.
    // Refused and unknown share the failure road, so only the envelope's code and message tell
    // them apart. The done envelope is turned into a QJsonObject, the form in which run reads
    // "data".
    return [ok, fail](const ChangeOutcome &o) {
        if (o.isDone())
            ok(o.envelope().toJson().toJsonValue().toObject());
        else
            fail(o.envelope());
    };
}

// Drives one financing call at a time and compares its result with the peer's own records. run
// turns the callbacks into a single string; statusOf and lastTradingDayBeforeExpiry read account()
// directly, so a test can confirm that a reply of "ok:null" really changed the contract.
class FinanceApiTest : public AccountPeerTest
{
protected:
    // Runs one whole-reply call; gives "ok:<data as compact JSON>" or "fail:<code>:<msg>".
    QString run(const QString &path, bool loading,
                const std::function<void(MineApi::ReplySuccess, MineApi::Failure)> &call)
    {
        // The callbacks write into this local by reference, so run must wait in settle before it
        // returns.
        Outcome o;
        call([&](const QJsonObject &reply) { o.success("ok:" + compact(reply.value("data"))); },
             [&](const BaseResponse &e) { o.failure("fail:" + e.code + ":" + e.msg); });
        // The indicator is checked between the call and the wait: once settled it must be gone
        // whatever `loading` was, so a later check could not tell the two kinds of call apart.
        EXPECT_EQ(Loading::isShowing(), loading) << path.toStdString();
        EXPECT_TRUE(settle(o));
        EXPECT_FALSE(Loading::isShowing());
        return o.payload;
    }
    // Reads the records afresh at each call, so it sees the state after the latest change. An
    // unknown id gives an empty string, which fails the comparison with a status instead of
    // stopping the test.
    QString statusOf(qint64 id)
    {
        for (const QJsonValue &v : account().financeRecords) {
            if (v.toObject().value("id").toInteger() == id)
                return v.toObject().value("statusVal").toString();
        }
        return QString();
    }
    // A contract's last trading day: the last weekday before its expiry.
    QDate lastTradingDayBeforeExpiry(qint64 id)
    {
        QDate day;
        for (const QJsonValue &v : account().financeRecords) {
            if (v.toObject().value("id").toInteger() == id)
                day = QDate::fromString(v.toObject().value("expireDate").toString(), "yyyy-MM-dd");
        }
        // EXPECT rather than ASSERT, since ASSERT can only be used in a function returning void.
        // With no valid date the loop below still ends, because dayOfWeek() is 0 for an invalid
        // date.
        EXPECT_TRUE(day.isValid());
        // Stepping back before testing leaves out the expiry day itself even when it is a weekday.
        // An expiry on a Monday passes Sunday (7) and Saturday (6) and stops at Friday (5). Only
        // weekends are skipped, not holidays.
        do
            day = day.addDays(-1);
        while (day.dayOfWeek() > 5);
        return day;
    }
};

TEST_F(FinanceApiTest, ConfigurationAndRecords)
{
    Outcome config;
    MineApi::queryConfigure(
        [&](const QJsonValue &data) {
            // Each step of this chain yields an empty value when its part is missing, so a reply
            // of another shape gives an empty payload and fails the comparison below.
            config.success(data.toObject()
                               .value("levelRateList")
                               .toArray()
                               .at(0)
                               .toObject()
                               .value("Content")
                               .toString());
        },
        [&](const BaseResponse &e) { config.failure(e.msg); });
    EXPECT_FALSE(Loading::isShowing());
    ASSERT_TRUE(settle(config));
    EXPECT_EQ(config.payload, "1:2");
    EXPECT_EQ(sentKeys(MineApi::configurePath), QStringList());

    // The contract the tests work on: for a user id of 1001 this is 10010 + 801 = 10811.
    const qint64 effect = m_user->id * 10 + 801;
    // The last argument of queryFinanceRecord is the loading flag, so it has to agree with the one
    // given to run: false here, true in the filtered query below.
    EXPECT_TRUE(run(MineApi::financeRecordPath, false, [&](auto ok, auto fail) {
                    MineApi::queryFinanceRecord(map({}), ok, fail, false);
                }).contains("\"statusVal\":\"stop\""));
    EXPECT_EQ(sentKeys(MineApi::financeRecordPath), QStringList());
    const QString one = run(MineApi::financeRecordPath, true, [&](auto ok, auto fail) {
        MineApi::queryFinanceRecord(map({ { "id", effect } }), ok, fail, true);
    });
    // Keys are sorted in the compact text, so a record starts with "accountNo"; the bracket before
    // it shows that a single contract still arrives as a list.
    EXPECT_TRUE(one.startsWith(QString("ok:[{\"accountNo\"")));
    // Counts records by their id key. The opening quote is part of the pattern, so a longer key
    // that merely ends in "id" is not counted.
    EXPECT_EQ(one.count("\"id\":"), 1);
    EXPECT_EQ(sentKeys(MineApi::financeRecordPath), QStringList({ "id" }));

    // The expected day is worked out from the peer's expiry date, so the test does not depend on
    // the day it runs.
    EXPECT_EQ(run(MineApi::lastTradeDatePath, false,
                  [&](auto ok, auto fail) {
                      MineApi::queryLastTradeDate(map({ { "id", effect } }), ok, fail);
                  }),
              "ok:" + lastTradingDayBeforeExpiry(effect).toString("yyyy-MM-dd"));
    EXPECT_EQ(run(MineApi::lastTradeDatePath, false,
                  [&](auto ok, auto fail) {
                      MineApi::queryLastTradeDate(map({ { "id", m_user->id * 10 + 802 } }), ok, fail);
                  }),
              "fail:1:该合约没有最后交易日");
}

TEST_F(FinanceApiTest, ApplicationRatioChangeAndExpiryHandling)
{
    EXPECT_EQ(run(MineApi::submitFinancingPath, true,
                  [&](auto ok, auto fail) {
                      MineApi::submitFinancing(map({ { "businessType", "3" },
                                                     { "leverRate", "3" },
                                                     { "effectMonth", "6" },
                                                     { "accountNo", account().accountNo } }),
                                               asReply(ok, fail));
                  }),
              "ok:null");
    EXPECT_EQ(sentKeys(MineApi::submitFinancingPath),
              QStringList({ "businessType", "leverRate", "effectMonth", "accountNo" }));
    // The new application stands at the head of the record list.
    const QJsonObject applied = account().financeRecords.at(0).toObject();
    EXPECT_EQ(applied.value("statusVal").toString(), "applyCheck");
    EXPECT_EQ(applied.value("leverRate").toString(), "1:3") << "applied by the ratio's ID";

    // The same request again, refused only because the first one is still under review; this step
    // relies on the one above having succeeded.
    EXPECT_EQ(run(MineApi::submitFinancingPath, true,
                  [&](auto ok, auto fail) {
                      MineApi::submitFinancing(map({ { "businessType", "3" },
                                                     { "leverRate", "3" },
                                                     { "effectMonth", "6" },
                                                     { "accountNo", account().accountNo } }),
                                               asReply(ok, fail));
                  }),
              "fail:1:已有待审核的融资申请");

    const qint64 effect = m_user->id * 10 + 801;
    EXPECT_EQ(run(MineApi::renewalLevelRecordPath, true,
                  [&](auto ok, auto fail) {
                      MineApi::renewalLevelRecord(map({ { "id", effect }, { "types", 2 } }),
                                                  asReply(ok, fail));
                  }),
              "ok:null");
    EXPECT_EQ(sentKeys(MineApi::renewalLevelRecordPath), QStringList({ "id", "types" }));

    EXPECT_EQ(run(MineApi::changeContractRatePath, true,
                  [&](auto ok, auto fail) {
                      // The application takes "3", but a change wants the whole "1:4": a bare "4"
                      // is refused. The request names no contract, and the status check below
                      // shows that the change landed on `effect`.
                      MineApi::changeContractRate(map({ { "rate", "4" } }), asReply(ok, fail));
                  }),
              "fail:1:融资比例无效");
    EXPECT_EQ(run(MineApi::changeContractRatePath, true,
                  [&](auto ok, auto fail) {
                      MineApi::changeContractRate(map({ { "rate", "1:4" } }), asReply(ok, fail));
                  }),
              "ok:null")
        << "changed by the ratio's Content";
    EXPECT_EQ(statusOf(effect), "changeCheck");

    Outcome remind;
    // This call hands the whole envelope to both callbacks, so it cannot go through run, which
    // expects a reply object.
    MineApi::financeNoRemind(
        map({ { "id", effect } }), [&](const BaseResponse &e) { remind.success(e.code); },
        [&](const BaseResponse &e) { remind.failure(e.code + ":" + e.msg); });
    EXPECT_TRUE(Loading::isShowing());
    ASSERT_TRUE(settle(remind));
    EXPECT_EQ(remind.payload, "0");
    // Compared as a whole list, so a second entry or another contract's id would fail too.
    EXPECT_EQ(account().financeNoRemind, QList<qint64>({ effect }));

    Outcome unknown;
    MineApi::financeNoRemind(
        map({ { "id", 1 } }), [&](const BaseResponse &e) { unknown.success(e.code); },
        [&](const BaseResponse &e) { unknown.failure(e.code + ":" + e.msg); });
    ASSERT_TRUE(settle(unknown));
    EXPECT_EQ(unknown.payload, "1:融资合约不存在");
}

TEST_F(FinanceApiTest, EarlyTermination)
{
    const qint64 effect = m_user->id * 10 + 801;
    // The HKD record's principal set to 100,000 (no position counted in it); the penalty is the
    // contract's financed amount at its rate over the days from today to its expiry.
    peer::FundsModes::setAvailable(account(), "HKD", 100000);
    QDate expiry;
    for (const QJsonValue &v : account().financeRecords)
        if (v.toObject().value("id").toInteger() == effect)
            expiry = QDate::fromString(v.toObject().value("expireDate").toString(), "yyyy-MM-dd");
    // Rounded to cents by scaling with 100 before std::round and back after it. 200000 * 0.068 is
    // 13600 a year; with 90 days left, 13600 * 90 / 365 = 3353.4247, which becomes 3353.42.
    const double penalty
        = std::round(200000 * 0.068 * double(stateB().currentDay().daysTo(expiry)) / 365 * 100)
        / 100;
    // A contract that was not found leaves `expiry` invalid, daysTo then gives 0 and so does the
    // penalty; the test stops here instead of comparing with a meaningless figure.
    ASSERT_GT(penalty, 0);
    // Fifteen significant digits hide binary rounding noise and leave no trailing zeros, so 100000
    // - 3353.42 is written 96646.58, as it stands in the JSON text.
    const auto number = [](double v) { return QString::number(v, 'g', 15); };
    EXPECT_EQ(run(MineApi::stopLevelDetailPath, true,
                  [&](auto ok, auto fail) { MineApi::queryStopLevelDetail(ok, fail); }),
              QStringLiteral(R"(ok:{"currentMoney":100000,"drawTotal":%1,"penaltyInterest":%2})")
                  .arg(number(100000 - penalty), number(penalty)));
    EXPECT_EQ(sentKeys(MineApi::stopLevelDetailPath), QStringList());

    // Signing before the termination was asked for is refused.
    EXPECT_EQ(run(MineApi::signLevelRecordDetailPath, true,
                  [&](auto ok, auto fail) {
                      MineApi::signLevelRecordDetail(map({ { "applyId", effect } }), ok, fail);
                  }),
              "fail:1:合约状态不允许此操作");

    EXPECT_EQ(run(MineApi::stopLevelRecordPath, true,
                  [&](auto ok, auto fail) { MineApi::stopLevelRecord(asReply(ok, fail)); }),
              "ok:null");
    EXPECT_EQ(sentKeys(MineApi::stopLevelRecordPath), QStringList());
    // This status is what opens the signing step: the detail request refused above succeeds below
    // with the same argument.
    EXPECT_EQ(statusOf(effect), "stopSign");

    const QString detail = run(MineApi::signLevelRecordDetailPath, true, [&](auto ok, auto fail) {
        MineApi::signLevelRecordDetail(map({ { "applyId", effect } }), ok, fail);
    });
    EXPECT_TRUE(detail.contains("\"realName\":\"" + m_user->realName + "\""))
        << detail.toStdString();

    EXPECT_EQ(run(MineApi::confirmSignLevelRecordPath, true,
                  [&](auto ok, auto fail) {
                      MineApi::confirmSignLevelRecord(
                          map({ { "applyId", effect }, { "defaultDraw", 2 } }), asReply(ok, fail));
                  }),
              "ok:null");
    EXPECT_EQ(sentKeys(MineApi::confirmSignLevelRecordPath), QStringList({ "applyId", "defaultDraw" }));
    EXPECT_EQ(statusOf(effect), "stop");

    // The penalty left the HKD cash, with the interest since the contract's last settlement
    // (its own row, the newest of the contract's interest rows).
    double interest = -1;
    for (const QJsonValue &v : account().cashFlows) {
        const QJsonObject row = v.toObject();
        // -1 means no row found yet. The first matching row wins, which relies on the newest rows
        // coming first. The amount is a debit, so its sign is turned: "-12.50" gives 12.5.
        if (interest < 0 && row.value("orderNo").toString() == QStringLiteral("FI%1").arg(effect))
            interest = -row.value("money").toString().toDouble();
    }
    EXPECT_GT(interest, 0);
    EXPECT_NEAR(account().unitAssets.at(0).toObject().value("realcash").toDouble(),
                100000 - penalty - interest, 1e-6);
    // The letter states the principal the interest left, and what remains once the penalty is
    // taken: the principal 我的 shows.
    const QString letter = run(MineApi::hisSignRecordPath, true, [&](auto ok, auto fail) {
        MineApi::queryHisSignRecord(map({ { "applyId", effect } }), ok, fail);
    });
    // With interest 20 and penalty 3353.42 the letter would state 99980 here and 96626.58 as the
    // draw total.
    EXPECT_TRUE(letter.contains("\"currentMoney\":" + number(100000 - interest)))
        << letter.toStdString();
    EXPECT_TRUE(letter.contains("\"drawTotal\":" + number(100000 - interest - penalty)))
        << letter.toStdString();

    // The fault must be set just before the call it is meant for, as the same path was answered
    // normally a moment ago. Only the first eight characters, "fail:100", are compared, which
    // leaves the message text open.
    m_peer->injectFault(MineApi::hisSignRecordPath, PeerFault::sessionExpired(100));
    EXPECT_EQ(run(MineApi::hisSignRecordPath, true,
                  [&](auto ok, auto fail) {
                      MineApi::queryHisSignRecord(map({ { "applyId", effect } }), ok, fail);
                  })
                  .left(8),
              "fail:100");
}

} // namespace
