// How a call ends when the answer is no use: a refusal without a text still says something,
// and a success whose data cannot be read reaches the failure road (as an unknown outcome for
// a request that moves money), so every caller can end its loading layer and tell the user.
#include "account_peer_fixture.h"
#include "services/api/api_call.h"
#include "services/api/trade_option_api.h"
#include "services/bean/trade_option_model.h"

namespace {

class ApiCallEndings : public AccountPeerTest
{
protected:
    // The option list, a call whose success reads a list of records.
    Outcome optionList()
    {
        Outcome o;
        TradeOptionApi::getOptionList(
            RepTradeOption {}, [&o](const QList<TradeOptionModel> &) { o.success("rows"); },
            [&o](const BaseResponse &e) { o.failure(e.code + ":" + e.msg); });
        settle(o);
        return o;
    }
};

TEST_F(ApiCallEndings, RefusalsAndUnreadableSuccessesReachTheFailureRoadWithAText)
{
    const QString failed = BaseResponse::failureCode + ":";
    struct Case
    {
        const char *name;
        PeerFault fault;
        QString expected;
    };
    const Case cases[] = {
        { "refusal with its text", PeerFault::errorEnvelope("1", "暂停服务"), "1:暂停服务" },
        { "refusal without a text", PeerFault::errorEnvelope("1", ""),
          "1:" + HttpManager::requestFailedText() },
        { "refusal with blanks only", PeerFault::errorEnvelope("1", "  "),
          "1:" + HttpManager::requestFailedText() },
        { "success that cannot be read", PeerFault::unreadableData(),
          failed + HttpManager::badFormatText() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_peer->injectFault(TradeOptionApi::listPath, c.fault);
        const Outcome o = optionList();
        EXPECT_EQ(o.successes, 0);
        EXPECT_EQ(o.failures, 1);
        EXPECT_EQ(o.payload, c.expected);
        EXPECT_FALSE(Loading::isShowing());
    }
}

TEST_F(ApiCallEndings, AMessageOnlyFailureRoadGetsTheTextToo)
{
    m_peer->injectFault(TradeOptionApi::listPath, PeerFault::errorEnvelope("1", ""));
    Outcome o;
    ApiCall(ApiCall::Post, ApiCall::Trading, TradeOptionApi::listPath)
        .onFailureMessage([&o](const QString &m) { o.failure(m); })
        .dataList<TradeOptionModel>([&o](const QList<TradeOptionModel> &) { o.success("rows"); });
    ASSERT_TRUE(settle(o));
    EXPECT_EQ(o.payload, HttpManager::requestFailedText());
}

TEST_F(ApiCallEndings, AnUnreadableSuccessOfAMoneyRequestIsAnUnknownOutcome)
{
    m_peer->injectFault(TradeOptionApi::listPath, PeerFault::unreadableData());
    Outcome o;
    ApiCall(ApiCall::Post, ApiCall::Trading, TradeOptionApi::listPath, true)
        .movesMoney()
        .onFailure([&o](const BaseResponse &e) {
            o.failure(e.isUnknownOutcome() ? e.msg : QStringLiteral("plain failure"));
        })
        .dataList<TradeOptionModel>([&o](const QList<TradeOptionModel> &) { o.success("rows"); });
    ASSERT_TRUE(settle(o));
    EXPECT_EQ(o.failures, 1);
    EXPECT_EQ(o.payload, HttpManager::unknownOutcomeText());
    EXPECT_EQ(m_peer->requestCount(TradeOptionApi::listPath), 1);
    EXPECT_FALSE(Loading::isShowing());
}

} // namespace
