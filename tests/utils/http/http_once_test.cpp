// Requests that must reach the server at most once: Qt's HTTP stack sends an ordinary POST
// again when the connection closes before the answer; an at-most-once POST goes out once and
// a dropped, late or unreadable answer becomes the unknown-outcome envelope.
#include <QLocale>
#include <QTcpServer>

#include "http_fixture.h"
#include "utils/http/base_response.h"

namespace {

const QString kOncePath = QStringLiteral("FinanceAppAPI/test/pay");

class HttpOnceTest : public HttpFixture
{
protected:
    // The default locale is process-wide, and one test below compares the message with its Chinese
    // text, so the locale is fixed here and the system's is set again in TearDown.
    void SetUp() override
    {
        HttpFixture::SetUp();
        peer.route("POST", kOncePath, [](const PeerRequest &) { return PeerReply::ok("paid"); });
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        HttpFixture::TearDown();
    }

    // Sends one at-most-once POST and turns the answer into an envelope. It returns a value, so
    // the wait uses EXPECT, since ASSERT works only in void functions; if no answer comes, the
    // failure is recorded and an envelope read from an empty object goes back.
    BaseResponse postOnce(const kit::OrderedJson &params = {})
    {
        std::optional<QJsonObject> reply;
        http->post(
            kOncePath, false, params, [&](const QJsonObject &r) { reply = r; },
            HttpManager::Send::AtMostOnce);
        EXPECT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
        // Anything Qt would still send goes out before the peer's count is read.
        testsupport::pause(200);
        return BaseResponse::fromJson(reply.value_or(QJsonObject()));
    }
};

TEST_F(HttpOnceTest, DroppedConnectionAfterTheBodyIsOneRequestWithAnUnknownOutcome)
{
    const struct
    {
        const char *what;
        PeerFault fault;
    } cases[] = {
        { "reset after the body", PeerFault::close() },
        { "closed in order after the body", PeerFault::closeAfterBody() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The log and the request list are emptied for each case, so the single request and the
        // "OUTCOME: UNKNOWN" line counted below belong to this case and not to the one before.
        log.clear();
        peer.clearRequests();
        peer.injectFault(kOncePath, c.fault, -1);
        kit::OrderedJson params = kit::OrderedJson::object();
        params.insert(QStringLiteral("money"), QStringLiteral("100.5"));
        const BaseResponse envelope = postOnce(params);
        peer.clearFaults();
        EXPECT_EQ(peer.requestCount(kOncePath), 1);
        EXPECT_EQ(peer.lastRequest(kOncePath).json.value("money").toString(), "100.5");
        EXPECT_TRUE(envelope.isUnknownOutcome()) << envelope.code.toStdString();
        // An unknown outcome must not share the code of a plain failure: the server has the whole
        // body and may have acted on it, so a caller has to be able to tell the two apart.
        EXPECT_NE(envelope.code, BaseResponse::failureCode);
        EXPECT_EQ(envelope.msg, "请求结果未知，请核对记录后再操作");
        EXPECT_TRUE(logText().contains("OUTCOME: UNKNOWN")) << logText().toStdString();
    }
}

TEST_F(HttpOnceTest, OrdinaryPostIsStillSentAgainByQt)
{
    // The behaviour the at-most-once road exists for; reads that may repeat keep Qt's retry.
    peer.injectFault(kOncePath, PeerFault::closeAfterBody(), 1);
    // The fault is injected with a count of 1: the first POST loses its connection, the repeated
    // one is answered normally. Hence two requests at the peer but one successful reply.
    std::optional<QJsonObject> reply;
    http->post(kOncePath, false, {}, [&](const QJsonObject &r) { reply = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(peer.requestCount(kOncePath), 2);
    EXPECT_TRUE(BaseResponse::fromJson(*reply).isSuccess());
}

TEST_F(HttpOnceTest, AnsweredRequestArrivesWholeOnce)
{
    kit::OrderedJson params = kit::OrderedJson::object();
    params.insert(QStringLiteral("amount"), QStringLiteral("2000.25"));
    params.insert(QStringLiteral("remark"), QStringLiteral("备注 ✓"));
    const BaseResponse envelope = postOnce(params);
    EXPECT_TRUE(envelope.isSuccess());
    EXPECT_EQ(envelope.data.toString(), "paid");
    ASSERT_EQ(peer.requestCount(kOncePath), 1);
    const PeerRequest sent = peer.lastRequest(kOncePath);
    // Two of the seven keys are set above, so the other five are added on the way out. A change to
    // those common fields changes this number.
    EXPECT_EQ(sent.json.keys().size(), 7);
    EXPECT_EQ(sent.json.value("remark").toString(), "备注 ✓");
    EXPECT_EQ(sent.header("Content-Type"), "application/json;Charset=UTF-8");
}

TEST_F(HttpOnceTest, LateOrUnreadableAnswerIsUnknownAndARefusalIsAPlainFailure)
{
    // The short receive timeout ends the "no answer" case quickly.
    http->setTimeouts(testsupport::scaledMs(2000), testsupport::scaledMs(300));
    const struct
    {
        const char *what;
        PeerFault fault;
        // True where no readable answer came back, so the request may or may not have taken
        // effect. An HTTP 500 and an error envelope are answers in themselves and count as
        // definite failures.
        bool unknown;
    } cases[] = {
        { "no answer", PeerFault::noAnswer(), true },
        { "answer cut short", PeerFault::truncated(20), true },
        { "answer not JSON", PeerFault::notJson(), true },
        { "HTTP 500", PeerFault::httpStatus(500), false },
        { "refused by the server", PeerFault::errorEnvelope("1", "余额不足"), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        peer.clearRequests();
        peer.injectFault(kOncePath, c.fault, -1);
        const BaseResponse envelope = postOnce();
        peer.clearFaults();
        EXPECT_EQ(peer.requestCount(kOncePath), 1);
        EXPECT_EQ(envelope.isUnknownOutcome(), c.unknown) << envelope.code.toStdString();
        EXPECT_FALSE(envelope.isSuccess());
    }
}

TEST_F(HttpOnceTest, UnreachableServerIsAPlainFailure)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // The system picks a free port, and it must be read before close(), after which serverPort()
    // gives 0. With the listener gone, a connection to that port is refused, so the request cannot
    // have reached a server and the outcome is known.
    const quint16 port = closed.serverPort();
    closed.close();
    ServicesConfig::setFinanceApiBaseUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    const BaseResponse envelope = postOnce();
    EXPECT_EQ(envelope.code, BaseResponse::failureCode);
    EXPECT_EQ(envelope.msg, HttpManager::unreachableText());
}

} // namespace
