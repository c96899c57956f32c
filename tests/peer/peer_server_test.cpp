// The test peer, in-process and as the quorvex-peer program: configuration endpoint, routes,
// fault injection, recording and multipart forms.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "common/config/aes_util.h"
#include "peer_server.h"
#include "test_support.h"
#include "utils/http/http_manager.h"

namespace {

// Sends hand-written HTTP to a PeerServer over loopback and compares the bytes that come back,
// then reaches the peer through HttpManager and as a separate program. The in-process tests
// register a handler with route, may queue faults with injectFault, post a request, and read the
// peer's record of it afterwards. Tests that need a server start their own, so its routes, faults
// and counts begin fresh. The configuration tests fetch an encrypted reply and decrypt it before
// looking inside.
QByteArray exchange(quint16 port, const QByteArray &raw)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(testsupport::scaledMs(2000)))
        return {};
    socket.write(raw);
    QByteArray reply;
    // The peer closing the connection marks the end of the reply, so no length is parsed here. If
    // it stays open, the wait runs out and whatever has arrived is returned.
    testsupport::waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; },
                           2000);
    reply += socket.readAll();
    return reply;
}

QByteArray post(quint16 port, const QString &path, const QByteArray &body,
                const QByteArray &contentType = "application/json")
{
    // The path is given without its leading slash, and the length counts the bytes of the body,
    // not its characters.
    return exchange(port,
                    "POST /" + path.toUtf8() + " HTTP/1.1\r\nHost: x\r\nContent-Type: "
                        + contentType + "\r\nContent-Length: " + QByteArray::number(body.size())
                        + "\r\n\r\n" + body);
}

// State that the peer keeps by type: the handler and the test both reach the same object through
// state<Counter>(), and it starts at zero on first use.
struct Counter
{
    int calls = 0;
};

TEST(PeerServer, RoutesStateAndRecordedRequests)
{
    PeerServer peer;
    ASSERT_TRUE(peer.start());
    peer.route("POST", "FinanceAppAPI/count", [&peer](const PeerRequest &request) {
        auto &counter = peer.state<Counter>();
        ++counter.calls;
        kit::OrderedJson data = kit::OrderedJson::object();
        data.insert("calls", counter.calls);
        data.insert("echo", request.json.value("b").toString());
        return PeerReply::ok(data);
    });
    // The envelope is compared as text, so the key order and the code being the string "0" both
    // matter.
    EXPECT_TRUE(post(peer.httpPort(), "FinanceAppAPI/count", R"({"z":1,"b":"x","a":2})")
                    .endsWith(R"({"code":"0","msg":"success","data":{"calls":1,"echo":"x"}})"));
    post(peer.httpPort(), "FinanceAppAPI/count", "{}");
    EXPECT_EQ(peer.state<Counter>().calls, 2);
    ASSERT_EQ(peer.requestCount("FinanceAppAPI/count"), 2);
    const PeerRequest first = peer.requestsTo("FinanceAppAPI/count").first();
    EXPECT_EQ(first.body, R"({"z":1,"b":"x","a":2})");
    // The keys come back in the order sent. A QJsonObject would sort them to a, b, z, so the order
    // has to be taken from the body text.
    EXPECT_EQ(first.bodyKeys(), QStringList({ "z", "b", "a" }));
    // The request was sent with "Content-Type", so the lookup must not depend on letter case.
    EXPECT_EQ(first.header("content-type"), "application/json");
    EXPECT_EQ(first.listener, "http");

    EXPECT_TRUE(post(peer.httpPort(), "FinanceAppAPI/unknown", "{}").startsWith("HTTP/1.1 404"));
    EXPECT_TRUE(exchange(peer.httpPort(), "garbage\r\n\r\n").startsWith("HTTP/1.1 400"));
}

TEST(PeerServer, FaultsApplyAsOftenAsAsked)
{
    PeerServer peer;
    ASSERT_TRUE(peer.start());
    peer.route("POST", "p", [](const PeerRequest &) { return PeerReply::ok(); });
    // The last argument is how many requests the fault hits: two answers of 502, then the route's
    // own 200.
    peer.injectFault("p", PeerFault::httpStatus(502), 2);
    EXPECT_TRUE(post(peer.httpPort(), "p", "{}").startsWith("HTTP/1.1 502"));
    EXPECT_TRUE(post(peer.httpPort(), "p", "{}").startsWith("HTTP/1.1 502"));
    EXPECT_TRUE(post(peer.httpPort(), "p", "{}").startsWith("HTTP/1.1 200"));

    // The path "*" matches any route and -1 sets no limit, so this fault lasts until clearFaults.
    // Its code is the number 100, not a string.
    peer.injectFault("*", PeerFault::errorEnvelope(QJsonValue(100), "expired"), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(post(peer.httpPort(), "p", "{}")
                        .endsWith(R"({"code":100,"msg":"expired","data":null})"));
    peer.clearFaults();
    peer.injectFault("p", PeerFault::close());
    // A closed connection sends no bytes, which exchange returns as an empty array.
    EXPECT_TRUE(post(peer.httpPort(), "p", "{}").isEmpty());
    peer.injectFault("p", PeerFault::notJson());
    EXPECT_TRUE(post(peer.httpPort(), "p", "{}").contains("text/html"));
    // Three posts around the 502 fault, three with the envelope, one closed and one not JSON: 3 +
    // 3 + 1 + 1 = 8.
    EXPECT_EQ(peer.requestCount("p"), 8) << "faulted requests are recorded too";
}

TEST(PeerServer, DelaysHoldTheReplyOnce)
{
    PeerServer peer;
    ASSERT_TRUE(peer.start());
    int calls = 0;
    peer.route("POST", "late", [&](const PeerRequest &) {
        ++calls;
        return PeerReply::ok("late").delayed(150);
    });
    // A handler may return a fault as its reply; a delay only postpones it, so the success
    // envelope still arrives.
    peer.route("POST", "asks",
               [](const PeerRequest &) { return PeerReply::failWith(PeerFault::delay(50)); });
    peer.injectFault("late", PeerFault::delay(100));
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(post(peer.httpPort(), "late", "{}").endsWith(R"("data":"late"})"));
    // The fault's 100 ms and the reply's own 150 ms add up to 250; taking only the longer would
    // end too early. There is no upper bound, since that would depend on the machine's load.
    EXPECT_GE(timer.elapsed(), 250);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(post(peer.httpPort(), "asks", "{}").contains(R"("code":"0")"));
}

TEST(PeerServer, AnswersInEnglishWhenTheRequestAsksForIt)
{
    PeerServer peer;
    ASSERT_TRUE(peer.start());
    // The handler writes Chinese whatever the request asks for; the peer translates its reply
    // afterwards, by the request's language.
    peer.route("POST", "orders", [](const PeerRequest &) {
        kit::OrderedJson row = kit::OrderedJson::object();
        row.insert("stockName", "騰訊控股");
        row.insert("tradeFlagStr", "买入");
        row.insert("statusStr", "已报");
        row.insert("note", "已报买入"); // not a whole word of the table
        return PeerReply::ok(row);
    });
    const QByteArray chinese
        = R"("stockName":"騰訊控股","tradeFlagStr":"买入","statusStr":"已报","note":"已报买入")";
    const QByteArray english
        = R"("stockName":"騰訊控股","tradeFlagStr":"Buy","statusStr":"Submitted","note":"已报买入")";
    // Only values that match a table entry in full change: the note is made of two translated
    // words yet stays as it is.
    const struct
    {
        const char *name;
        QByteArray body;
        QByteArray expected;
    } cases[] = {
        { "zh", R"({"lang":"zh"})", chinese },
        { "no lang", "{}", chinese },
        { "en", R"({"uid":1,"lang":"en"})", english },
    };
    for (const auto &c : cases)
        EXPECT_TRUE(post(peer.httpPort(), "orders", c.body).contains(c.expected)) << c.name;
    // The language must also be found when it comes as a form part instead of a JSON key.
    const QByteArray form
        = "--B\r\nContent-Disposition: form-data; name=\"lang\"\r\n\r\nen\r\n--B--\r\n";
    EXPECT_TRUE(
        post(peer.httpPort(), "orders", form, "multipart/form-data; boundary=B").contains(english));
}

TEST(PeerServer, MultipartFormsAreSplitIntoParts)
{
    // The file's data holds a line break of its own, so a parser that cut at the first one would
    // return two bytes instead of five. The bytes avoid zero because the literal is read as a C
    // string.
    const QByteArray body
        = "--XyZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a b.jpg\"\r\n"
          "Content-Type: image/jpeg\r\n\r\n\x01\x02\r\n\x03\r\n"
          "--XyZ\r\nContent-Disposition: form-data; name=\"uid\"\r\n\r\n12\r\n--XyZ--\r\n";
    QList<PeerPart> parts;
    // The header quotes the boundary while the body uses it bare, so the quotes have to be
    // stripped.
    ASSERT_TRUE(PeerRequest::parseMultipart("multipart/form-data; boundary=\"XyZ\"", body, parts));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].name, "file");
    EXPECT_EQ(parts[0].fileName, "a b.jpg");
    EXPECT_EQ(parts[0].contentType, "image/jpeg");
    EXPECT_EQ(parts[0].data, QByteArray("\x01\x02\r\n\x03"));
    EXPECT_EQ(parts[1].name, "uid");
    EXPECT_EQ(parts[1].data, "12");

    parts.clear();
    EXPECT_FALSE(PeerRequest::parseMultipart("application/json", body, parts));
    // The right type is not enough: this part has no blank line after its headers and no closing
    // delimiter.
    EXPECT_FALSE(
        PeerRequest::parseMultipart("multipart/form-data; boundary=XyZ", "--XyZ\r\nbroken", parts));
}

TEST(PeerServer, ServicesConfigurationPointsAtThePeerAndItsSockets)
{
    PeerServer peer;
    ASSERT_TRUE(peer.start());
    peer.setSocketAddress("tradestock", "127.0.0.1", 7001);
    peer.setSocketAddress("hqsocket", "127.0.0.1", 7002);

    std::optional<QJsonValue> reply;
    // The answer arrives later through the callback, so reply holds nothing until the wait below
    // succeeds.
    HttpManager::getInstance(peer.configBaseUrl())
        ->getText(PeerServer::servicesConfigPath, false, {},
                  [&](const QJsonValue &r) { reply = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
    const auto plain
        = AesUtil::decrypt(reply->toString(), PeerServer::testAesKey, PeerServer::testAesIv);
    ASSERT_TRUE(plain);
    const QJsonObject config = QJsonDocument::fromJson(plain->toUtf8()).object();
    // The default of -1 makes a missing or non-numeric code fail instead of passing as 0.
    EXPECT_EQ(config.value("code").toInt(-1), 0);
    QHash<QString, QString> addresses;
    for (const QJsonValue &entry : config.value("data").toArray())
        addresses.insert(entry["cnf_name"].toString(),
                         entry["svr_addr"].toString() + ":" + entry["svr_port"].toString());
    EXPECT_EQ(addresses.value("tradestock"), "127.0.0.1:7001");
    EXPECT_EQ(addresses.value("hqsocket"), "127.0.0.1:7002");
    // The test never set this entry: the peer fills in its own HTTP port, and the scheme is part
    // of svr_addr.
    EXPECT_EQ(addresses.value("financeappapi"),
              QString("http://127.0.0.1:%1").arg(peer.httpPort()));
    EXPECT_EQ(addresses.value("hqdataapistc"), QString("http://127.0.0.1:%1").arg(peer.httpPort()));
    EXPECT_EQ(peer.lastRequest(PeerServer::servicesConfigPath).listener, "config");
    // The configuration is served by the configuration server only.
    EXPECT_TRUE(exchange(peer.httpPort(), "GET /yrcrfq/iniosv/h0MjT5c=/5 HTTP/1.1\r\n\r\n")
                    .startsWith("HTTP/1.1 404"));
}

TEST(PeerProgram, WritesTheDeploymentFileAndServesTheConfiguration)
{
    // QUORVEX_PEER, else the program built beside this test.
    QString program = qEnvironmentVariable("QUORVEX_PEER");
    if (program.isEmpty())
        program = QCoreApplication::applicationDirPath() + "/quorvex-peer";
    if (!QFileInfo::exists(program))
        GTEST_SKIP() << "no quorvex-peer program at " << program.toStdString();
    QTemporaryDir dir;
    const QString deploymentPath = dir.filePath("deployment.ini");
    QProcess process;
    process.start(program, { "--deployment", deploymentPath });
    ASSERT_TRUE(process.waitForStarted());
    QByteArray out;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        out += process.readAllStandardOutput();
        return out.contains("config-port=");
    }));
    // The file is read as soon as the port has been printed, so the program must finish writing it
    // before that line.
    const DeploymentSettings deployment = DeploymentSettings::fromFile(deploymentPath, {});
    EXPECT_EQ(deployment.aesKey.toLatin1(), PeerServer::testAesKey);
    EXPECT_EQ(deployment.aesIv.toLatin1(), PeerServer::testAesIv);
    EXPECT_TRUE(out.contains("config-port="
                             + QByteArray::number(QUrl(deployment.developmentConfigUrl).port())));
    EXPECT_EQ(deployment.productionConfigUrl, deployment.developmentConfigUrl);

    std::optional<QJsonValue> reply;
    HttpManager::getInstance(deployment.developmentConfigUrl)
        ->getText(PeerServer::servicesConfigPath, false, {},
                  [&](const QJsonValue &r) { reply = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
    // The key and IV come from the file, not the constants, which shows that the file alone is
    // enough to read the configuration.
    const auto plain = AesUtil::decrypt(reply->toString(), deployment.aesKey.toLatin1(),
                                        deployment.aesIv.toLatin1());
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->contains("\"financeappapi\""));
    process.kill();
    process.waitForFinished();

    QProcess bad;
    // 70000 is above the highest port, 65535, and must be refused; cut to 16 bits it would become
    // 4464 and the program would start.
    bad.start(program, { "--http-port", "70000" });
    ASSERT_TRUE(bad.waitForFinished());
    EXPECT_EQ(bad.exitCode(), 2);
}

} // namespace
