// Every endpoint that moves money or changes an account, against a peer that reads the
// request and closes the connection without answering: the peer records exactly one request,
// the failure road is told that the outcome is unknown, and the log shows the body with the
// account number and e-mail address masked.
#include "account_peer_fixture.h"
#include "services/api/account_transfer_api.h"
#include "services/api/bank_card_api.h"
#include "services/api/mine_api.h"
#include "services/api/statement_api.h"
#include "services/api/trade_info_api.h"
#include "services/api/trade_option_api.h"
#include "services/api/trade_order_api.h"
#include "services/api/trade_submit_api.h"

namespace {

// Builds a request body from key and value pairs, inserting them in the order written.
kit::OrderedJson moneyBody(std::initializer_list<std::pair<const char *, kit::OrderedJson>> entries)
{
    kit::OrderedJson out = kit::OrderedJson::object();
    for (const auto &[key, value] : entries)
        out.insert(QString::fromUtf8(key), value);
    return out;
}

// One money endpoint: its path and a call whose callbacks note the outcome (the failure as
// "<code>:<message>" where the envelope is handed over, the message alone otherwise).
struct MoneyEndpoint
{
    // Labels the row in the failure trace, since one loop runs through all the endpoints.
    const char *name;
    QString path;
    // The callbacks keep a reference to the Outcome, so the caller must hold it alive until the
    // reply has settled.
    std::function<void(Outcome &)> call;
};

// Joins both parts with a colon, so a refusal with code "1" and message "busy" reads "1:busy".
QString outcomeText(const BaseResponse &e) { return e.code + ":" + e.msg; }

// The gateway test picks the withdrawal by its position in this list, so a row inserted before it
// shifts that index.
QList<MoneyEndpoint> moneyEndpoints()
{
    // The one outcome of a change request: done as "ok", else the envelope's code and message.
    const auto onOutcome = [](Outcome &o) {
        // Capturing o by reference binds to the caller's Outcome, not to the parameter of the
        // enclosing lambda, so the returned callback remains valid after onOutcome has returned.
        // It lives only as long as that Outcome does.
        return [&o](const ChangeOutcome &c) {
            c.isDone() ? o.success("ok") : o.failure(outcomeText(c.envelope()));
        };
    };
    // The rows capture by value because they are called after this function has returned; each one
    // needs its own copy of onOutcome. Many send default or minimal models, since the tests look
    // at delivery and outcome, not at the content of the reply.
    return {
        { "algorithmic order", TradeOrderApi::algoTradePath,
          [=](Outcome &o) { TradeOrderApi::algoOrderTrade(AlgoOrderModel {}, onOutcome(o)); } },
        { "algorithmic order stop", TradeInfoApi::algoStopPath,
          [=](Outcome &o) {
              TradeInfoApi::tradeAlgoStopOperate(moneyBody({ { "stopType", 1 }, { "id", "7" } }),
                                                 onOutcome(o));
          } },
        { "withdrawal", TradeSubmitApi::cashPath,
          [=](Outcome &o) {
              // The account number matters to the log test, which expects 80012345678 to appear as
              // ******5678. The financing row below uses the same number for the same reason.
              TradeSubmitApi::cash(moneyBody({ { "accountNo", "80012345678" },
                                               { "money", "100" },
                                               { "bankId", 1 },
                                               { "currency", "HKD" } }),
                                   onOutcome(o));
          } },
        { "deposit notice", TradeSubmitApi::offlineGoldenPath,
          [=](Outcome &o) {
              TradeSubmitApi::getOfflineGolden(ReqTradeOfflineGolden {}, onOutcome(o));
          } },
        { "currency exchange", TradeSubmitApi::exchangePath,
          [=](Outcome &o) {
              TradeSubmitApi::exchange(moneyBody({ { "currency", "HKD" }, { "amount", "10" } }),
                                       onOutcome(o));
          } },
        { "internal transfer", AccountTransferApi::transferPath,
          [=](Outcome &o) {
              AccountTransferApi::transferSubmit(ReqAccountTransfer {}, onOutcome(o));
          } },
        { "financing application", MineApi::submitFinancingPath,
          [=](Outcome &o) {
              MineApi::submitFinancing(moneyBody({ { "businessType", 1 },
                                                   { "leverRate", "2" },
                                                   { "effectMonth", 3 },
                                                   { "accountNo", "80012345678" } }),
                                       onOutcome(o));
          } },
        { "early termination", MineApi::stopLevelRecordPath,
          [=](Outcome &o) { MineApi::stopLevelRecord(onOutcome(o)); } },
        { "termination agreement", MineApi::confirmSignLevelRecordPath,
          [=](Outcome &o) {
              MineApi::confirmSignLevelRecord(
                  moneyBody({ { "applyId", "5" }, { "defaultDraw", 1 } }), onOutcome(o));
          } },
        { "ratio change", MineApi::changeContractRatePath,
          [=](Outcome &o) {
              MineApi::changeContractRate(moneyBody({ { "rate", "3" } }), onOutcome(o));
          } },
        { "expiry way", MineApi::renewalLevelRecordPath,
          [=](Outcome &o) {
              MineApi::renewalLevelRecord(moneyBody({ { "id", "5" }, { "types", 1 } }), onOutcome(o));
          } },
        { "bank card save", BankCardApi::addPath,
          [=](Outcome &o) { BankCardApi::addBankCard(ReqAddBankCard {}, onOutcome(o)); } },
        { "institution bank account save", BankCardApi::addOrganPath,
          [=](Outcome &o) {
              BankCardApi::addOrganBankCard(ReqAddOrganBankCard {}, onOutcome(o));
          } },
        { "bank card delete", BankCardApi::deletePath,
          [=](Outcome &o) { BankCardApi::deleteBankCard(ReqDeleteBankCard {}, onOutcome(o)); } },
        { "statement mailing", StatementApi::sendBillPath,
          [=](Outcome &o) { StatementApi::sendBill(ReqSendBill { "2026-12-01" }, onOutcome(o)); } },
        { "option registration", TradeOptionApi::addFilePath,
          [=](Outcome &o) { TradeOptionApi::optionUpload(AddOptionFile {}, onOutcome(o)); } },
    };
}

using MoneyOnceTest = LoggedAccountPeerTest;

TEST_F(MoneyOnceTest, ConnectionClosedAfterTheBodyReachesTheServerOnceAndIsUnknown)
{
    // The text is taken from HttpManager rather than written out, so rewording it there does not
    // break the comparison.
    const QString unknown = HttpManager::unknownOutcomeText();
    for (const MoneyEndpoint &endpoint : moneyEndpoints()) {
        SCOPED_TRACE(endpoint.name);
        m_peer->clearRequests();
        // Qt resends a request once per connection: each row starts on a fresh one, so a row
        // whose request could be replayed fails on its own.
        HttpManager::getInstance()->dropConnections();
        // The peer takes the request in and then closes, so the client cannot tell whether the
        // change was made. The fault is set on this row's path only.
        m_peer->injectFault(endpoint.path, PeerFault::actThenClose(), -1);
        Outcome o;
        endpoint.call(o);
        // The callbacks refer to o on this stack frame, so the row may not go on before the
        // outcome is in. A row that does not settle ends the whole test.
        ASSERT_TRUE(settle(o));
        // Anything the network stack would send again goes out before the count is read.
        testsupport::pause(200);
        testsupport::drainEvents();
        // The faults are lifted only after the pause, so that a late resend would still meet them
        // and be counted.
        m_peer->clearFaults();
        // A count of 2 would mean that a change of money or account had been submitted twice.
        EXPECT_EQ(m_peer->requestCount(endpoint.path), 1);
        // Exactly one callback may run: a second failure, or a success beside it, would report one
        // request twice.
        EXPECT_EQ(o.failures, 1);
        EXPECT_EQ(o.successes, 0);
        // Both forms of the payload are accepted, the message alone and the code with the message
        // after it.
        EXPECT_TRUE(o.payload == unknown
                    || o.payload == BaseResponse::unknownOutcomeCode + ":" + unknown)
            << o.payload.toStdString();
        // The loading display has to be taken down on this road too, or the user would be left
        // behind it after an unknown outcome.
        EXPECT_FALSE(Loading::isShowing());
    }
}

TEST_F(MoneyOnceTest, AGatewayFailureAfterTheServerActedIsUnknownAndAnyOtherStatusARefusal)
{
    const MoneyEndpoint withdrawal = moneyEndpoints()[2];
    // Guards the fixed index above: if the rows are reordered, the test stops here instead of
    // quietly checking another endpoint.
    ASSERT_EQ(withdrawal.path, TradeSubmitApi::cashPath);
    // 502, 503 and 504 can come from a gateway while the server behind it has already acted, so
    // they count as unknown. 500 and 404 count as refusals, although the peer acts before
    // answering in every row.
    const struct
    {
        int status;
        bool unknown;
    } rows[] = { { 502, true }, { 503, true }, { 504, true }, { 500, false }, { 404, false } };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.status);
        m_peer->clearRequests();
        // Each status starts on a fresh connection, so what the previous row left behind cannot
        // affect the request count.
        HttpManager::getInstance()->dropConnections();
        m_peer->injectFault(withdrawal.path, PeerFault::actThenStatus(row.status), 1);
        Outcome o;
        withdrawal.call(o);
        ASSERT_TRUE(settle(o));
        EXPECT_EQ(m_peer->requestCount(withdrawal.path), 1);
        EXPECT_EQ(o.successes, 0);
        // The test uses contains because the payload has the envelope's code in front of the text.
        EXPECT_EQ(o.payload.contains(HttpManager::unknownOutcomeText()), row.unknown)
            << o.payload.toStdString();
        // A refusal must name its own status, so that it cannot be mistaken for the unknown
        // outcome.
        if (!row.unknown) {
            EXPECT_TRUE(o.payload.contains(HttpManager::statusText(row.status)))
                << o.payload.toStdString();
        }
    }
}

TEST_F(MoneyOnceTest, MoneyBodiesAreLoggedWithAccountNumbersMasked)
{
    for (const MoneyEndpoint &endpoint : moneyEndpoints()) {
        // Only the withdrawal and the financing application put an accountNo into their bodies
        // here, so the other rows have nothing to check.
        if (endpoint.path != TradeSubmitApi::cashPath
            && endpoint.path != MineApi::submitFinancingPath)
            continue;
        SCOPED_TRACE(endpoint.name);
        // Cleared for each endpoint, otherwise the masked line from the withdrawal would also
        // satisfy the check for the financing application.
        m_log.clear();
        Outcome o;
        endpoint.call(o);
        // No fault is set, and success or refusal makes no difference: the request body is logged
        // in both cases.
        ASSERT_TRUE(settle(o));
        const QString log = m_log.join('\n');
        // The pattern follows the log's layout, with a space on each side of the colon.
        // 80012345678 keeps its last four digits behind six asterisks.
        EXPECT_TRUE(log.contains("\"accountNo\" : \"******5678\"")) << log.toStdString();
        // The full number is searched for in the whole log, so a second line printing the same
        // body unmasked would also be caught.
        EXPECT_FALSE(log.contains("80012345678")) << log.toStdString();
    }
}

TEST_F(MoneyOnceTest, CodeRequestsLogTheAddressCut)
{
    Outcome o;
    ReqSendVefCode request;
    request.email = QStringLiteral("demo@quorvex.test");
    // This call hands over plain messages for success and failure, so it takes two string
    // callbacks instead of a ChangeOutcome.
    BankCardApi::sendEmailCode(
        request, [&](const QString &m) { o.success(m); }, [&](const QString &m) { o.failure(m); });
    ASSERT_TRUE(settle(o));
    const QString log = m_log.join('\n');
    // The local part shrinks to its first letter and six asterisks while the domain stays: demo@
    // becomes d******@.
    EXPECT_TRUE(log.contains("\"email\" : \"d******@quorvex.test\"")) << log.toStdString();
    EXPECT_FALSE(log.contains("demo@quorvex.test")) << log.toStdString();
}

} // namespace
