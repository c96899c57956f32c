// Trading rules, algorithmic orders and their limits against the test peer.
#include "account_peer_fixture.h"
#include "services/api/trade_info_api.h"
#include "services/api/trade_order_api.h"
#include "services/bean/min_change_model.h"

namespace {

class TradeOrderApiTest : public AccountPeerTest
{ };

// Two calls share one path but treat refusal differently: getMinChange stays silent, while
// getMinChange2 passes the envelope on whatever its code.
TEST_F(TradeOrderApiTest, TradingRulesOfAnInstrument)
{
    Outcome o;
    TradeOrderApi::getMinChange({ "10001" }, [&](const QJsonValue &data) {
        // The callback receives undecoded data. The payload joins the lot size, the rate and the
        // price step that applies at 368.4, giving "100 0.3 0.2".
        const auto rule = MinChangeModel::fromJson(data.toObject());
        o.success(rule ? QString("%1 %2 %3")
                             .arg(rule->handsNum)
                             .arg(rule->rate)
                             .arg(MinChangeModel::getMinChangeResult(rule->minUnitStr, 368.4))
                       : "unreadable");
    });
    EXPECT_FALSE(Loading::isShowing());
    ASSERT_TRUE(settle(o));
    EXPECT_EQ(o.payload, "100 0.3 0.2");
    EXPECT_EQ(sentKeys(TradeOrderApi::minChangePath), QStringList({ "id" }));

    // An unknown instrument: no failure road for the order form ...
    int called = 0;
    TradeOrderApi::getMinChange({ "404" }, [&](const QJsonValue &) { ++called; });
    // The 2 matches the second request on this path in the test, the first being the one for
    // 10001. A request added above would change it.
    settleWithoutCallback(TradeOrderApi::minChangePath, 2);
    EXPECT_EQ(called, 0);

    // ... while the close-out awaits the envelope on every outcome.
    const struct
    {
        QString id;
        std::optional<PeerFault> fault;
        QString code;
    } cases[] = { { "30001", std::nullopt, "0" }, { "404", std::nullopt, "1" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        if (c.fault)
            m_peer->injectFault(TradeOrderApi::minChangePath, *c.fault);
        Outcome envelope;
        // There is only one callback, so even the refusal with code "1" is recorded as a success
        // of the Outcome; the code in the payload tells the two cases apart.
        TradeOrderApi::getMinChange2({ c.id }, [&](const BaseResponse &e) { envelope.success(e.code); });
        ASSERT_TRUE(settle(envelope));
        EXPECT_EQ(envelope.successes, 1);
        EXPECT_EQ(envelope.payload, c.code);
    }
}

// Places one order and finds it in the peer's account, then goes through refusals by the peer and
// finally a failure in transport, which has to be told apart from a refusal.
TEST_F(TradeOrderApiTest, AlgorithmicOrderAppearsInTheList)
{
    Outcome sent;
    // The values follow the order of the ten keys checked below, from the algorithm type 3 to the
    // trigger ">=" and its price "375".
    TradeOrderApi::algoOrderTrade(
        { 3, "10001", "10:30:00", "15:30:00", 1, "368.4", "500", 2, ">=", "375" },
        [&](const ChangeOutcome &c) {
            if (c.isDone())
                sent.success(QString::number(c.envelope().data.toObject().value("id").toInteger()));
            else
                sent.failure(c.message());
        });
    EXPECT_FALSE(Loading::isShowing());
    ASSERT_TRUE(settle(sent));
    ASSERT_EQ(sent.successes, 1);
    EXPECT_EQ(sentKeys(TradeOrderApi::algoTradePath),
              QStringList({ "algoType", "name", "startTime", "endTime", "priceType", "price", "num",
                            "tradeType", "trigger", "triggerPrice" }));
    // The id returned in the envelope must be that of the first stored order: the peer puts a new
    // order at the front of its list.
    EXPECT_EQ(account().algoOrders.at(0).toObject().value("id").toInteger(),
              sent.payload.toLongLong());

    // Each row breaks one rule. The first two are mirror images: type 1 with a trigger and type 3
    // without one get the same message. Then come a quantity of zero and an instrument that does
    // not exist.
    const struct
    {
        AlgoOrderModel order;
        QString message;
    } refused[] = {
        { { 1, "10001", "10:30", "15:30", 1, "368.4", "500", 1, ">=", "375" },
          "触发条件只用于 Trigger 单" },
        { { 3, "10001", "10:30", "15:30", 1, "368.4", "500", 1, std::nullopt, std::nullopt },
          "触发条件只用于 Trigger 单" },
        { { 2, "10001", "10:30", "15:30", 2, "1", "0", 1, std::nullopt, std::nullopt },
          "委托数量须为正整数" },
        { { 2, "99999", "10:30", "15:30", 2, "1", "100", 1, std::nullopt, std::nullopt },
          "证券不存在" },
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.message.toStdString());
        Outcome o;
        TradeOrderApi::algoOrderTrade(r.order, [&](const ChangeOutcome &c) {
            if (c.isDone())
                o.success("");
            else
                o.failure(c.message());
        });
        ASSERT_TRUE(settle(o));
        EXPECT_EQ(o.payload, r.message);
    }

    m_peer->injectFault(TradeOrderApi::algoTradePath, PeerFault::httpStatus(502));
    Outcome transport;
    // Reuses the order with quantity 0, which the peer would refuse by its rules. The gateway
    // error must still be reported as unknown, because no envelope came back to say what became of
    // the order.
    TradeOrderApi::algoOrderTrade(refused[2].order, [&](const ChangeOutcome &c) {
        if (c.isDone())
            transport.success("");
        else
            transport.failure(c.isUnknown() ? "unknown" : c.message());
    });
    ASSERT_TRUE(settle(transport));
    EXPECT_EQ(transport.failures, 1);
    EXPECT_EQ(transport.payload, "unknown") << "a gateway failure says nothing of the order";
}

TEST_F(TradeOrderApiTest, AlgorithmicOrderLimits)
{
    Outcome o;
    TradeOrderApi::queryAlgoTimeConfigure([&](const RespAlgoTimeConfigure &r) {
        // Both limits are optional in the record; dereferencing them relies on the peer's
        // configuration supplying them.
        o.success(*r.data.twaptime + " " + *r.data.triggerNumLimit);
    });
    ASSERT_TRUE(settle(o));
    EXPECT_EQ(o.payload, "30 50000");
    EXPECT_EQ(sentKeys(TradeOrderApi::algoConfigPath), QStringList());

    // Refused, or answered without the limits object: nothing happens.
    int called = 0;
    m_peer->injectFault(TradeOrderApi::algoConfigPath,
                        PeerFault::errorEnvelope(QStringLiteral("1"), QStringLiteral("x")));
    // One counter serves this call and the one after it and is checked once at the end, so a
    // callback from either of them fails the test.
    TradeOrderApi::queryAlgoTimeConfigure([&](const RespAlgoTimeConfigure &) { ++called; });
    settleWithoutCallback(TradeOrderApi::algoConfigPath, 2);
    stateB().algoTimeConfig = QJsonObject();
    // Replaces the handler with one that returns success without data, so it is the absence of the
    // limits, not an error code, that must keep the callback from running.
    m_peer->route("POST", TradeOrderApi::algoConfigPath, [](const PeerRequest &) { return PeerReply::ok(); });
    TradeOrderApi::queryAlgoTimeConfigure([&](const RespAlgoTimeConfigure &) { ++called; });
    settleWithoutCallback(TradeOrderApi::algoConfigPath, 3);
    EXPECT_EQ(called, 0);
}

} // namespace
