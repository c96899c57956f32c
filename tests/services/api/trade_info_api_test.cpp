// The positions, orders, deals, pool, deposit-entry and algorithmic-order endpoints against
// the test peer: what is sent, whether the loading indicator shows, which callback runs.
#include "account_peer_fixture.h"
#include "services/api/trade_info_api.h"
#include "services/bean/stock_hz_info_model.h"
#include "ledger.h"
#include <QLocale>

namespace {

// One row of the endpoint table. `call` starts the request and reports to the Outcome it is given;
// the other fields say what the loop must then find in the peer's record and in that Outcome. Rows
// are brace-initialised, so the order of the fields matters.
struct Case
{
    const char *name;
    QString path;
    // Only the keys particular to the endpoint belong here. The loop expects the common keys
    // straight after them, so an empty list means that the body holds the common keys alone.
    QStringList keys; // the caller's keys, in order
    // The state expected right after `call` returns, while the reply is still outstanding. Once
    // the reply has been delivered the indicator must be gone in either case.
    bool loading;
    std::function<void(Outcome &)> call;
    QString payload; // what the success callback received, as text
};

// Joins code and message so that one comparison covers both: code "7" with the message 暂无权限
// becomes "7:暂无权限".
QString onFailure(const BaseResponse &e) { return e.code + ":" + e.msg; }

class TradeInfoApiTest : public AccountPeerTest
{ };

// Runs the table one request at a time. Most success callbacks boil the record down to a row count
// and a field or two, enough to show that the right rows arrived and were decoded.
TEST_F(TradeInfoApiTest, EveryEndpointSendsItsRequestAndDeliversItsRecord)
{
    // The records carry the service's Chinese words: the request asks in Chinese.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Dates are counted from the peer's own day, not from the machine's clock, so the ten-day
    // range keeps its place relative to the peer's data whenever the test runs.
    const QDate today = stateB().today;
    const QString from = today.addDays(-10).toString("yyyy-MM-dd");
    const QString to = today.toString("yyyy-MM-dd");
    // Builds a failure callback for a given Outcome. The inner lambda refers to the caller's
    // Outcome itself, not to the factory's parameter, so it stays valid after the factory returns,
    // provided that the Outcome outlives the request.
    const auto fail
        = [](Outcome &o) { return [&o](const BaseResponse &e) { o.failure(onFailure(e)); }; };
    // The newest day's first deal total as the account's deals add up (at their market's
    // prices then), read as the terminal reads a row, and how many totals that day has: the
    // summary is asked for that day.
    QString firstTotal, totalsDay;
    int totalsOnDay = 0;
    // The first total fixes the day, and later totals count only if they share its date. Dates D,
    // D and D-1, for example, give `totalsDay` D and `totalsOnDay` 2.
    for (const QJsonValue &v : peer::dealTotals(m_peer->state<peer::StateA>(), account().deals)) {
        const QString date = v.toObject().value("date").toString();
        if (totalsDay.isEmpty()) {
            totalsDay = date;
            // Wrapping the single value in an array sends it through the same list decoder as the
            // summary reply below, so both money texts are formed alike and can be compared as
            // strings.
            const auto read = codec::readList<StockHzInfoModel>(QJsonArray { v });
            ASSERT_TRUE(read && read->size() == 1);
            firstTotal = read->at(0).money;
        }
        if (date == totalsDay)
            ++totalsOnDay;
    }
    // Without any deal total the summary case would have neither a day to ask for nor an amount to
    // compare, so the test stops here.
    ASSERT_FALSE(firstTotal.isEmpty());

    // The lambdas capture the dates, totals and `fail` by reference, and all of these live as long
    // as the table. Payloads worked out from the account are fixed here, before the first request
    // is sent.
    const Case cases[] = {
        { "positions",
          TradeInfoApi::positionsPath,
          { "todayyk", "ispush" },
          false,
          [&](Outcome &o) {
              TradeInfoApi::getTradePositionList(
                  [&o](const RespStockPositionList &r) {
                      // Three facts in one text: the number of rows, the first row's instrument
                      // and the fifth row's open type. The indexes depend on the account's five
                      // positions and on the order in which the peer returns them.
                      o.success(QString("%1 %2 %3")
                                    .arg(r.data.size())
                                    .arg(r.data[0].innerCode)
                                    .arg(r.data[4].openType));
                  },
                  1, fail(o), false);
          },
          "5 00700_XHKG 2" },
        { "positions with loading",
          TradeInfoApi::positionsPath,
          { "todayyk", "ispush" },
          true,
          [&](Outcome &o) {
              // The last argument asks for the loading indicator. This case passes false and the
              // next one true, with the same path and keys.
              TradeInfoApi::getTradePositionList(
                  [&o](const RespStockPositionList &r) {
                      o.success(QString::number(r.data.size()));
                  },
                  0, fail(o), true);
          },
          "5" },
        { "assets",
          TradeInfoApi::assetsPath,
          {},
          true,
          [&](Outcome &o) {
              TradeInfoApi::getTradeInfo(
                  [&o](const RespUnitAsset &r) {
                      // Joining the currencies checks the order of the rows as well as their
                      // number.
                      QStringList currencies;
                      for (const auto &row : r.data)
                          currencies << row.currency;
                      o.success(currencies.join(','));
                  },
                  true);
          },
          "HKD,USD,CNH" },
        { "today's orders",
          TradeInfoApi::ordersPath,
          { "cancel", "type", "startDate", "endDate", "codeOrname", "algoId" },
          false,
          [&](Outcome &o) {
              // Only two fields are set, yet all six keys are expected in the body: fields left
              // unset are still sent.
              ReqStockOrderList r;
              r.cancel = 1;
              r.type = 1;
              TradeInfoApi::getTradeOrderList(
                  r,
                  [&o](const RespStockOrderList &l) { o.success(QString::number(l.data.size())); },
                  fail(o), false);
          },
          "10" },
        { "child orders of an algorithmic order",
          TradeInfoApi::ordersPath,
          { "cancel", "type", "startDate", "endDate", "codeOrname", "algoId" },
          false,
          [&](Outcome &o) {
              ReqStockOrderList r;
              r.cancel = 1;
              r.type = 1;
              // The same request as in the case before, narrowed to the children of one
              // algorithmic order: ten rows become one.
              r.algoId = 7001;
              TradeInfoApi::getTradeOrderList(
                  r,
                  [&o](const RespStockOrderList &l) {
                      o.success(QString("%1 %2").arg(l.data.size()).arg(l.data[0].contractNo));
                  },
                  fail(o), false);
          },
          "1 00700" },
        { "order records",
          TradeInfoApi::ordersPath,
          { "cancel", "type", "startDate", "endDate", "codeOrname", "algoId" },
          true,
          [&](Outcome &o) {
              // This must stay the last case that uses the orders path, because the raw body
              // examined after the loop is the one sent here.
              ReqStockOrderList r;
              r.cancel = 1;
              r.type = 2;
              r.startDate = from;
              r.endDate = to;
              // A filter in Chinese matches a single order and also puts non-ASCII text into the
              // body that is compared byte by byte after the loop.
              r.codeOrname = "重庆";
              TradeInfoApi::getTradeOrderList(
                  r,
                  [&o](const RespStockOrderList &l) {
                      o.success(QString("%1 %2").arg(l.data.size()).arg(l.data[0].statusStr));
                  },
                  fail(o), true);
          },
          "1 已撤" },
        { "deals",
          TradeInfoApi::dealsPath,
          { "startDate", "endDate", "codeOrname" },
          false,
          [&](Outcome &o) {
              ReqStockOrderDealList r;
              r.startDate = from;
              r.endDate = to;
              TradeInfoApi::getOrderDealList(
                  r,
                  [&o](const RespStockOrderDealList &l) {
                      o.success(QString::number(l.data.size()));
                  },
                  fail(o), false);
          },
          "5" },
        { "deal summary",
          TradeInfoApi::dealSummaryPath,
          { "startTime", "endTime", "codeOrname", "userid" },
          false,
          [&](Outcome &o) {
              // Both ends of the range are the same day, so the reply should hold exactly the
              // totals counted above, with the first of them in front.
              ReqStockOrderHzList r;
              r.startTime = totalsDay;
              r.endTime = totalsDay;
              r.userid = QString::number(m_user->id);
              TradeInfoApi::getHzOrderDealList(
                  r,
                  [&o](const QJsonValue &data) {
                      // This endpoint hands over the undecoded data, so the callback decodes it
                      // here. A decoding failure becomes the payload "unreadable" and shows up in
                      // the comparison rather than as a null access.
                      const auto rows = codec::readList<StockHzInfoModel>(data);
                      o.success(rows ? QString("%1 %2").arg(rows->size()).arg(rows->at(0).money)
                                     : "unreadable");
                  },
                  fail(o), false);
          },
          QString::number(totalsOnDay) + " " + firstTotal },
        { "lending pool",
          TradeInfoApi::poolPath,
          {},
          true,
          [&](Outcome &o) {
              // There is no loading argument here; the endpoint is expected to show the indicator
              // of its own accord.
              TradeInfoApi::getTradePoolList(
                  [&o](const RespTradePoolList &l) {
                      // The brackets make an empty instrument code visible: the third row has
                      // none, which gives "3 []".
                      o.success(QString("%1 [%2]").arg(l.data.size()).arg(l.data[2].innercode));
                  },
                  fail(o));
          },
          "3 []" },
        { "deposit entries",
          TradeInfoApi::goldenPath,
          {},
          false,
          [&](Outcome &o) {
              // Also without a loading argument, but here no indicator is expected.
              TradeInfoApi::getGoldenList(
                  [&o](const RespTradeGoldenList &l) {
                      o.success(QString("%1 %2").arg(l.data.size()).arg(l.data[0].status));
                  },
                  fail(o));
          },
          // Newest first: yesterday's notice, still crediting, before the credited ones.
          QString("%1 2").arg(account().goldenEntries.size()) },
        { "algorithmic orders of one type",
          TradeInfoApi::algoListPath,
          { "algoType" },
          true,
          [&](Outcome &o) {
              // The caller builds this body itself. The ordered object keeps its keys in the order
              // of insertion, which the key comparison relies on.
              kit::OrderedJson r = kit::OrderedJson::object();
              r.insert("algoType", 3);
              TradeInfoApi::getAlgorithmList(
                  r,
                  [&o](const TradeAlgorithmList &l) {
                      // The condition is optional in the record. It can be dereferenced here
                      // because the one order of type 3 carries a trigger condition.
                      o.success(
                          QString("%1 %2").arg(l.data.size()).arg(*l.data[0].trigger_condition));
                  },
                  fail(o));
          },
          "1 >=" },
        { "all algorithmic orders",
          TradeInfoApi::algoListPath,
          {},
          true,
          [&](Outcome &o) {
              // An empty object means no filter: all three orders come back, and nothing precedes
              // the common keys in the body.
              TradeInfoApi::getAlgorithmList(
                  kit::OrderedJson::object(),
                  [&o](const TradeAlgorithmList &l) { o.success(QString::number(l.data.size())); },
                  fail(o));
          },
          "3" },
    };
    // Each case is settled before the next begins, so the latest request on a path belongs to the
    // case being checked, even where several cases share that path.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome;
        c.call(outcome);
        // This has to come before settle(): the reply is delivered while waiting, and the
        // indicator is gone afterwards.
        EXPECT_EQ(Loading::isShowing(), c.loading);
        ASSERT_TRUE(settle(outcome));
        EXPECT_FALSE(Loading::isShowing());
        // Exact counts, so a callback that runs twice, or a success followed by a failure, is
        // noticed even if the payload is right.
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(outcome.failures, 0);
        EXPECT_EQ(outcome.payload, c.payload);
        EXPECT_EQ(sentKeys(c.path), c.keys);
        // Skips the caller's keys and compares all that remains. For the positions, with two keys,
        // the comparison starts at index 2; an extra or misplaced key on either side of that point
        // fails one of the two checks.
        EXPECT_EQ(m_peer->lastRequest(c.path).bodyKeys().mid(c.keys.size()), commonKeys);
    }
    // Values as sent.
    const QByteArray records = QByteArray(R"({"cancel":1,"type":2,"startDate":")") + from.toUtf8()
        + R"(","endDate":")" + to.toUtf8() + R"(","codeOrname":"重庆","algoId":null,)";
    // Only the beginning is compared, since the common keys follow the final comma. Comparing
    // bytes pins what a parsed body would hide: the order of the keys, numbers sent without
    // quotes, null for the unset `algoId` and Chinese text sent as plain UTF-8.
    EXPECT_TRUE(sentRaw(TradeInfoApi::ordersPath).startsWith(records))
        << sentRaw(TradeInfoApi::ordersPath).constData();
    // toInt() also gives 0 for a missing value, but the key itself was already confirmed in the
    // table.
    EXPECT_EQ(sentBody(TradeInfoApi::positionsPath).value("ispush").toInt(), 0);
}

// Stops one order twice. Success and refusal both arrive through the single ChangeOutcome
// callback, which the test sorts into the two sides of an Outcome.
TEST_F(TradeInfoApiTest, StoppingAnAlgorithmicOrderHandsOverTheEnvelope)
{
    // At the fixture's moment (a Tuesday night) the day's Hong Kong TWAP has ended with its
    // market; the paused US VWAP may still be stopped.
    const qint64 paused = m_user->id * 10 + 7002;
    Outcome stop;
    kit::OrderedJson r = kit::OrderedJson::object();
    r.insert("stopType", 2);
    r.insert("id", paused);
    TradeInfoApi::tradeAlgoStopOperate(r, [&](const ChangeOutcome &c) {
        if (c.isDone())
            stop.success(c.envelope().code + ":" + c.message());
        else
            stop.failure(onFailure(c.envelope()));
    });
    EXPECT_TRUE(Loading::isShowing());
    ASSERT_TRUE(settle(stop));
    EXPECT_EQ(stop.payload, "0:已终止并撤销子单");
    EXPECT_EQ(sentKeys(TradeInfoApi::algoStopPath), QStringList({ "stopType", "id" }));
    // It stopped, and any child order went with it.
    for (const QJsonValue &v : std::as_const(account().algoOrders)) {
        // Reads the peer's own account rather than the reply, so it shows that the stop took
        // effect there and was not merely acknowledged.
        if (v.toObject().value("id").toInteger() == paused) {
            EXPECT_EQ(v.toObject().value("status").toString(), "4");
        }
    }
    for (const peer::PeerOrder &o : account().orders) {
        if (o.algoId == 7002) {
            EXPECT_EQ(o.row.value("status").toString(), "8");
        }
    }

    // The same body is sent again. The order has ended by now, so the peer refuses with code 1 and
    // its reason.
    Outcome again;
    TradeInfoApi::tradeAlgoStopOperate(r, [&](const ChangeOutcome &c) {
        if (c.isDone())
            again.success(c.message());
        else
            again.failure(onFailure(c.envelope()));
    });
    ASSERT_TRUE(settle(again));
    EXPECT_EQ(again.failures, 1);
    EXPECT_EQ(again.payload, "1:算法单已结束，无法终止");
}

// Three kinds of failure reach the same callback with different codes: a refusal keeps the peer's
// code and message, an HTTP error becomes "999999", and an unknown session gives "000002".
TEST_F(TradeInfoApiTest, RefusalsAndTransportFailuresTakeTheFailureRoad)
{
    // The fault has to be in place before the call, since it shapes the reply to the request that
    // follows.
    m_peer->injectFault(TradeInfoApi::poolPath,
                        PeerFault::errorEnvelope(QStringLiteral("7"), QStringLiteral("暂无权限")));
    Outcome refused;
    TradeInfoApi::getTradePoolList([&](const RespTradePoolList &) { refused.success("rows"); },
                                   [&](const BaseResponse &e) { refused.failure(onFailure(e)); });
    ASSERT_TRUE(settle(refused));
    EXPECT_EQ(refused.successes, 0);
    EXPECT_EQ(refused.payload, "7:暂无权限");
    EXPECT_FALSE(Loading::isShowing());

    m_peer->injectFault(TradeInfoApi::dealsPath, PeerFault::httpStatus(500));
    Outcome broken;
    TradeInfoApi::getOrderDealList(
        {}, [&](const RespStockOrderDealList &) { broken.success("rows"); },
        [&](const BaseResponse &e) { broken.failure(e.code); }, false);
    ASSERT_TRUE(settle(broken));
    EXPECT_EQ(broken.payload, "999999");

    // A session the peer does not know.
    SharedPrefs::set("token", QStringLiteral("stale"));
    Outcome expired;
    // This case comes last because nothing in this test puts a known token back; a request added
    // below it would be sent with the stale one.
    TradeInfoApi::getTradePositionList(
        [&](const RespStockPositionList &) { expired.success("rows"); }, 0,
        [&](const BaseResponse &e) { expired.failure(e.code); }, false);
    ASSERT_TRUE(settle(expired));
    EXPECT_EQ(expired.payload, "000002");
}

TEST_F(TradeInfoApiTest, AssetsHaveNoFailureRoadAndUnreadableRepliesFail)
{
    // First counts calls, to show that the refused request made none, and later holds the number
    // of rows received.
    int assets = 0;
    m_peer->injectFault(TradeInfoApi::assetsPath,
                        PeerFault::errorEnvelope(QStringLiteral("1"), QStringLiteral("busy")));
    TradeInfoApi::getTradeInfo([&](const RespUnitAsset &) { ++assets; }, false);
    // getTradeInfo takes no failure callback, so there is no Outcome to wait for; the wait goes by
    // the request's path instead.
    settleWithoutCallback(TradeInfoApi::assetsPath);
    EXPECT_EQ(assets, 0);

    // A position row without "rangeNum": the failure road, as a format error.
    QJsonObject row = account().positions.at(0).toObject();
    row.remove("rangeNum");
    // The incomplete copy joins the intact rows in the peer's account. One unreadable row is
    // enough to fail the whole list: the good rows are not delivered without it.
    account().positions.append(row);
    Outcome unreadable;
    TradeInfoApi::getTradePositionList(
        [&](const RespStockPositionList &) { unreadable.success("rows"); }, 0,
        [&](const BaseResponse &e) { unreadable.failure(e.code); }, false);
    ASSERT_TRUE(settle(unreadable));
    EXPECT_EQ(unreadable.successes, 0);
    EXPECT_EQ(unreadable.payload, BaseResponse::failureCode);

    // The assets reply served as plain text is still read.
    m_peer->route("POST", TradeInfoApi::assetsPath, [this](const PeerRequest &) {
        const QByteArray body = R"({"code":"0","msg":"ok","data":[)"
            + QJsonDocument(account().unitAssets.at(0).toObject()).toJson(QJsonDocument::Compact)
            + "]}";
        // The body is a well-formed envelope; only the content type is not JSON.
        return PeerReply::raw(body, "text/plain;charset=utf-8");
    });
    TradeInfoApi::getTradeInfo([&](const RespUnitAsset &r) { assets = int(r.data.size()); }, false);
    // The variable was confirmed to be 0 above, so it can reach 1 only through this reply with its
    // single asset row.
    EXPECT_TRUE(testsupport::waitUntil([&] { return assets == 1; }));
}

} // namespace
