// What a broken or hostile server can send the HTTP client, against the test peer: replies
// past the size cap, deeply nested bodies, a reply trickled byte by byte, empty and cut-off
// bodies; the texts the caller gets and the bounded, masked request log.
#include <QJsonArray>

#include "http_fixture.h"
#include "kit/overlay.h"
#include "peer_body_faults.h"
#include "utils/http/base_response.h"
#include "utils/http/http_log_format.h"
#include "utils/http/reply_inflater.h"

namespace {

const QString kBoundsPath = QStringLiteral("FinanceAppAPI/test/bounds");

class HttpBoundsTest : public HttpFixture
{
protected:
    void SetUp() override
    {
        HttpFixture::SetUp();
        peer.route("POST", kBoundsPath, [](const PeerRequest &) { return PeerReply::ok("done"); });
    }
};

TEST_F(HttpBoundsTest, RepliesAreReadUpToTheCapWhateverTheirShape)
{
    http->setTimeouts(testsupport::scaledMs(5000), testsupport::scaledMs(20000));
    const qint64 cap = HttpManager::maxReplyBytes;
    EXPECT_EQ(PeerBodyFaults::sizedBody(cap).size(), cap);
    EXPECT_EQ(PeerBodyFaults::sizedBody(cap + 1).size(), cap + 1);
    // A length announced past the cap ends the reply before its body; the other shapes announce
    // none (or only the compressed size), so their bytes are counted as they arrive.
    const struct
    {
        const char *shape;
        PeerFault fault;
        bool readWhole;
    } cases[] = {
        { "with a length, under the cap", PeerFault::sizedBody(8 * 1024 * 1024), true },
        { "with a length, one byte past", PeerFault::sizedBody(cap + 1), false },
        { "chunked, at the cap", PeerFault::chunkedBody(cap), true },
        { "chunked, one byte past", PeerFault::chunkedBody(cap + 1), false },
        { "ended by closing, under the cap", PeerFault::closeDelimitedBody(1024 * 1024), true },
        { "ended by closing, one byte past", PeerFault::closeDelimitedBody(cap + 1), false },
        { "gzip, under the cap", PeerFault::gzipBody(1024 * 1024), true },
        { "gzip, one byte past once decompressed", PeerFault::gzipBody(cap + 1), false },
        { "deflate in a zlib stream, under the cap", PeerFault::deflateBody(1024 * 1024), true },
        { "deflate in a zlib stream, one byte past", PeerFault::deflateBody(cap + 1), false },
        { "bare deflate, under the cap", PeerFault::rawDeflateBody(1024 * 1024), true },
        { "bare deflate, one byte past", PeerFault::rawDeflateBody(cap + 1), false },
    };
    for (const auto &c : cases) {
        log.clear();
        peer.injectFault(kBoundsPath, c.fault);
        std::optional<QJsonObject> reply;
        http->post(kBoundsPath, false, {}, [&](const QJsonObject &r) { reply = r; });
        // Slow builds (sanitizers) take a while to make and move 32 MiB.
        ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }, 30000)) << c.shape;
        const BaseResponse envelope = BaseResponse::fromJson(*reply);
        if (c.readWhole) {
            EXPECT_EQ(envelope.code, "0") << c.shape << ": " << envelope.msg.toStdString();
            EXPECT_GT(reply->value("data").toArray().size(), 10000) << c.shape;
            continue;
        }
        // The transport envelope, and the body never reaches the caller.
        EXPECT_EQ(envelope.code, "999999") << c.shape;
        EXPECT_EQ(envelope.msg, HttpManager::tooLargeText()) << c.shape;
        EXPECT_TRUE(logText().contains("- ERRORTYPE: RESPONSE_TOO_LARGE")) << c.shape;
    }
}

TEST_F(HttpBoundsTest, AReplyThatInflatesPastTheCapIsTooLargeWhateverItsRatio)
{
    http->setTimeouts(testsupport::scaledMs(5000), testsupport::scaledMs(20000));
    const qint64 cap = HttpManager::maxReplyBytes;
    // Blanks inflate a thousandfold, a ratio Qt ends on its own; a list of numbered entries
    // inflates far less and is ended by the count of its bytes.
    const auto blanks = [](qint64 bytes) {
        const QByteArray head = R"({"code":"0","msg":"success","data":")";
        return head + QByteArray(qsizetype(bytes) - head.size() - 2, ' ') + "\"}";
    };
    const struct
    {
        const char *what;
        QByteArray body;
        bool readWhole;
    } cases[] = {
        { "blanks at the cap", blanks(cap), true },
        { "blanks one byte past", blanks(cap + 1), false },
        { "blanks far past", blanks(4 * cap), false },
        { "entries one byte past", PeerBodyFaults::sizedBody(cap + 1), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.body.size() > cap, !c.readWhole);
        const QByteArray packed = PeerBodyFaults::gzip(c.body);
        peer.route("POST", kBoundsPath, [packed](const PeerRequest &) {
            PeerReply reply = PeerReply::raw(packed, "application/json;charset=utf-8");
            reply.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
            return reply;
        });
        log.clear();
        std::optional<QJsonObject> reply;
        http->post(kBoundsPath, false, {}, [&](const QJsonObject &r) { reply = r; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }, 30000));
        const BaseResponse envelope = BaseResponse::fromJson(*reply);
        if (c.readWhole) {
            EXPECT_EQ(envelope.code, "0") << envelope.msg.toStdString();
            continue;
        }
        EXPECT_EQ(envelope.code, "999999");
        EXPECT_EQ(envelope.msg, HttpManager::tooLargeText()) << logText().toStdString();
        EXPECT_TRUE(logText().contains("- ERRORTYPE: RESPONSE_TOO_LARGE"));
    }
}

// What a compressed answer reads as, against the peer sending the bytes as they stand: the
// terminal inflates gzip and deflate (a zlib stream or bare deflate data) itself, so a stream
// that cannot be inflated is an unreadable reply (an unknown outcome for a request sent at most
// once), not one past the cap.
TEST_F(HttpBoundsTest, ACompressedReplyReadsWholeOrAsUnreadable)
{
    // Every row must be answered, however loaded the machine: no time-out may end one first.
    http->setTimeouts(testsupport::scaledMs(20000), testsupport::scaledMs(20000));
    const QByteArray answer = R"({"code":"0","msg":"success","data":"done"})";
    const QByteArray packed = PeerBodyFaults::gzip(answer);
    const QByteArray zlibbed = PeerBodyFaults::zlib(answer);
    const QByteArray bare = PeerBodyFaults::rawDeflate(answer);
    // Deflate data replaced by a reserved block type: in a gzip member after its 10-byte
    // header, in a zlib stream after its 2-byte one, and bare from the first byte.
    const auto damage = [](QByteArray bytes, qsizetype at) {
        return bytes.replace(at, 4, QByteArray(4, '\xff'));
    };
    // A stream whose check sum does not match what it inflates to: the gzip member's CRC-32
    // before its length, the zlib stream's Adler-32 at its end.
    QByteArray badSum = packed;
    badSum[badSum.size() - 5] = char(badSum.at(badSum.size() - 5) ^ 0x55);
    QByteArray badZlibSum = zlibbed;
    badZlibSum[badZlibSum.size() - 1] = char(badZlibSum.at(badZlibSum.size() - 1) ^ 0x55);
    const struct
    {
        const char *what;
        QByteArray body;
        QByteArray encoding;
        bool readWhole;
    } cases[] = {
        { "gzip", packed, "gzip", true },
        { "two gzip members",
          PeerBodyFaults::gzip(answer.left(20)) + PeerBodyFaults::gzip(answer.mid(20)), "gzip",
          true },
        { "damaged deflate data", damage(packed, 10), "gzip", false },
        { "wrong check sum", badSum, "gzip", false },
        { "cut before its end", packed.left(packed.size() - 6), "gzip", false },
        { "not compressed at all", answer, "gzip", false },
        { "garbage after the member", packed + "trailing", "gzip", false },
        { "deflate in a zlib stream", zlibbed, "deflate", true },
        { "bare deflate", bare, "Deflate", true },
        { "damaged zlib stream", damage(zlibbed, 2), "deflate", false },
        { "damaged bare deflate", damage(bare, 0), "deflate", false },
        { "zlib stream with a wrong check sum", badZlibSum, "deflate", false },
        { "zlib stream cut before its end", zlibbed.left(zlibbed.size() - 2), "deflate", false },
        { "bare deflate cut before its end", bare.left(bare.size() - 3), "deflate", false },
        { "garbage after the zlib stream", zlibbed + "trailing", "deflate", false },
        { "a second stream after the first", zlibbed + zlibbed, "deflate", false },
        { "deflate not compressed at all", answer, "deflate", false },
        { "deflate of one byte", bare.left(1), "deflate", false },
        { "an encoding not asked for", answer, "br", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        peer.route("POST", kBoundsPath,
                   [body = c.body, encoding = c.encoding](const PeerRequest &) {
                       PeerReply reply = PeerReply::raw(body, "application/json;charset=utf-8");
                       reply.headers.append(qMakePair(QByteArray("Content-Encoding"), encoding));
                       return reply;
                   });
        for (const auto mode : { HttpManager::Send::Replayable, HttpManager::Send::AtMostOnce }) {
            log.clear();
            std::optional<QJsonObject> reply;
            http->post(
                kBoundsPath, false, {}, [&](const QJsonObject &r) { reply = r; }, mode);
            ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
            EXPECT_EQ(peer.lastRequest(kBoundsPath).header("Accept-Encoding"), "gzip,deflate");
            const BaseResponse envelope = BaseResponse::fromJson(*reply);
            if (c.readWhole) {
                EXPECT_EQ(envelope.code, "0") << envelope.msg.toStdString();
                EXPECT_EQ(reply->value("data").toString(), "done");
                continue;
            }
            if (mode == HttpManager::Send::AtMostOnce) {
                EXPECT_EQ(envelope.code, "999998");
                EXPECT_EQ(envelope.msg, HttpManager::unknownOutcomeText());
            } else {
                EXPECT_EQ(envelope.code, "999999");
                EXPECT_EQ(envelope.msg, HttpManager::badFormatText()) << logText().toStdString();
            }
            EXPECT_TRUE(logText().contains("- ERRORTYPE: UNREADABLE_BODY"))
                << logText().toStdString();
        }
    }
}

// The inflater on its own, fed a byte at a time: the form of a deflate body is told by its first
// two bytes, which then come apart; the peer cannot make them arrive apart on demand.
TEST(ReplyInflaterTest, AStreamFedAByteAtATimeInflatesWhole)
{
    const QByteArray answer = R"({"code":"0","msg":"success","data":"done"})";
    const struct
    {
        const char *what;
        ReplyInflater::Coding coding;
        QByteArray body;
    } cases[] = {
        { "gzip", ReplyInflater::Coding::Gzip, PeerBodyFaults::gzip(answer) },
        { "zlib stream", ReplyInflater::Coding::Deflate, PeerBodyFaults::zlib(answer) },
        { "bare deflate", ReplyInflater::Coding::Deflate, PeerBodyFaults::rawDeflate(answer) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ReplyInflater inflater(c.coding, HttpManager::maxReplyBytes);
        QByteArray out;
        for (const char byte : c.body)
            ASSERT_EQ(inflater.feed(QByteArrayView(&byte, 1), out), ReplyInflater::State::Reading);
        EXPECT_EQ(inflater.finish(), ReplyInflater::State::Reading);
        EXPECT_EQ(out, answer);
    }
}

TEST_F(HttpBoundsTest, DeeplyNestedReplyArrivesAndItsLogIsABoundedPrefix)
{
    peer.injectFault(kBoundsPath, PeerFault::nestedBody(1000));
    const QJsonObject reply = postAndWait(kBoundsPath);
    EXPECT_EQ(reply.value("code").toString(), "0");
    EXPECT_TRUE(reply.value("data").isArray());
    // The structured form would be ~2 MB of indentation; the log keeps a prefix and a note.
    EXPECT_LT(logText().size(), HttpLogFormat::bodyPrefixChars + 8 * 1024);
    EXPECT_TRUE(logText().contains("cut: the body has")) << logText().right(300).toStdString();
}

TEST_F(HttpBoundsTest, TrickledReplyEndsAtTheOverallDeadline)
{
    // A byte every 50 ms never trips the silence time-out; the deadline ends it.
    http->setTimeouts(testsupport::scaledMs(2000), testsupport::scaledMs(300));
    peer.injectFault(kBoundsPath, PeerFault::slowDrip(50));
    const BaseResponse envelope = BaseResponse::fromJson(postAndWait(kBoundsPath));
    EXPECT_EQ(envelope.code, "999999");
    EXPECT_EQ(envelope.msg, HttpManager::receiveTimeoutText());
    EXPECT_TRUE(logText().contains("- ERRORTYPE: RECEIVE_TIMEOUT")) << logText().toStdString();

    // A quick drip finishes within the deadline and is read as usual.
    http->setTimeouts(testsupport::scaledMs(2000), testsupport::scaledMs(10000));
    peer.injectFault(kBoundsPath, PeerFault::slowDrip(1));
    EXPECT_EQ(postAndWait(kBoundsPath).value("data").toString(), "done");
}

TEST_F(HttpBoundsTest, TheCallerGetsTheTerminalsOwnTextsAndQtsGoesToTheLog)
{
    http->setTimeouts(testsupport::scaledMs(2000), testsupport::scaledMs(2000));
    const struct
    {
        const char *what;
        PeerFault fault;
        QString msg;
    } cases[] = {
        { "empty 200", PeerFault::emptyOk(), HttpManager::badFormatText() },
        { "cut-off body", PeerFault::truncated(5), HttpManager::incompleteText() },
        { "HTTP 502", PeerFault::httpStatus(502), HttpManager::statusText(502) },
        { "closed unanswered", PeerFault::close(), HttpManager::networkErrorText() },
    };
    for (const auto &c : cases) {
        log.clear();
        peer.injectFault(kBoundsPath, c.fault, -1);
        const BaseResponse envelope = BaseResponse::fromJson(postAndWait(kBoundsPath));
        peer.clearFaults();
        EXPECT_EQ(envelope.code, "999999") << c.what;
        EXPECT_EQ(envelope.msg, c.msg) << c.what;
    }
    EXPECT_EQ(HttpManager::statusText(502), QStringLiteral(u"服务器返回错误（502）"));

    // Nobody listening: refused at once.
    QString base;
    {
        PeerServer gone;
        ASSERT_TRUE(gone.start());
        base = gone.httpBaseUrl();
    }
    log.clear();
    ServicesConfig::setFinanceApiBaseUrl(base);
    const BaseResponse refused = BaseResponse::fromJson(postAndWait(kBoundsPath));
    EXPECT_EQ(refused.msg, HttpManager::unreachableText());
    EXPECT_TRUE(logText().contains("- DETAIL: Connection refused")) << logText().toStdString();
}

TEST_F(HttpBoundsTest, AbortAllEndsCallsWithoutCallingBack)
{
    QWidget window;
    kit::Overlay overlay(&window);
    peer.injectFault(kBoundsPath, PeerFault::noAnswer());
    bool called = false;
    http->post(kBoundsPath, true, {}, [&](const QJsonObject &) { called = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return peer.requestCount(kBoundsPath) == 1; }));
    EXPECT_EQ(http->inFlight(), 1);
    EXPECT_TRUE(overlay.isLoading());

    http->abortAll();
    testsupport::drainEvents();
    EXPECT_EQ(http->inFlight(), 0);
    EXPECT_FALSE(called);
    EXPECT_FALSE(overlay.isLoading());
    EXPECT_TRUE(logText().contains("- ERRORTYPE: CANCEL")) << logText().toStdString();
}

// The one-pass printer against the tree-building form it replaces.
TEST(HttpLogFormatBounds, OnePassPrintEqualsTheStructuredMaskedForm)
{
    const char *bodies[] = {
        "{}",
        "[]",
        R"({"b":1,"a":"x","n":null,"t":true,"f":false})",
        R"({"m":{"k":true},"e":{},"l":[]})",
        R"({"l":[1,{"k":2},[3,[4]],[],{}]})",
        R"([[1],2,{"a":[{"b":{"c":[5]}}]}])",
        R"([{"x":1},{"y":[2]}])",
        R"({"z":"a\"b\u00e9\\","num":[1.5,-2e3,86.0,1e2,0.1,-0]})",
        R"({"token":{"deep":[1,2]},"pwd":"p","captcha":[1,"]"],"code":"654321","after":1})",
        R"({"cardNo":"6222000011112222","bankAccount":"012345678901","cardNoEdit":"12",
            "nested":[{"bankAccount":123456789},{"cardNo":{"not":"masked"}}]})",
        "  {\n\t\"spaced\" :\r\n [ 1 , \"two\" ] } ",
    };
    for (const bool request : { false, true }) {
        for (const char *body : bodies) {
            const QByteArray text(body);
            const QString expected = HttpLogFormat::structured(
                HttpLogFormat::masked(HttpLogFormat::decodeBody(text), request));
            EXPECT_EQ(HttpLogFormat::bodyText(text, request), expected) << body;
        }
    }
    EXPECT_EQ(HttpLogFormat::bodyText("not json", false), "not json");
}

TEST(HttpLogFormatBounds, BankAccountsShowOnlyTheirLastFour)
{
    const QString printed = HttpLogFormat::bodyText(
        R"({"saveOrganBank":{"bankAccount":"8888777766665555","bankName":"HSBC"}})", true);
    EXPECT_TRUE(printed.contains("\"bankAccount\" : \"******5555\"")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("88887777"));
}

TEST(HttpLogFormatBounds, LongAndDeepBodiesArePrintedUpToTheLimit)
{
    const struct
    {
        const char *what;
        QByteArray body;
    } cases[] = {
        { "deep", QByteArray(200000, '[') + QByteArray(200000, ']') },
        { "long list", "[" + QByteArray("\"entry\",").repeated(100000) + "1]" },
        { "long string", "{\"s\":\"" + QByteArray(300000, 'a') + "\"}" },
        { "not JSON", QByteArray(300000, '<') },
    };
    for (const auto &c : cases) {
        const QString printed = HttpLogFormat::bodyText(c.body, false, nullptr, 1000);
        EXPECT_LT(printed.size(), 1200) << c.what;
        EXPECT_TRUE(printed.endsWith(QStringLiteral("the body has %1 bytes, the first 1000 "
                                                    "characters are shown]")
                                         .arg(c.body.size())))
            << c.what << printed.right(200).toStdString();
    }
}

} // namespace
