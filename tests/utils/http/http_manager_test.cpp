// The HTTP client against the test peer over loopback: common fields, bases, envelopes,
// failures, loading indicator and uploads.
#include <QLocale>
#include <QNetworkReply>
#include <QTcpSocket>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QStackedWidget>
#include <QSettings>
#include <QTemporaryDir>

#include "http_fixture.h"
#include "kit/clock.h"
#include "kit/overlay.h"
#include "utils/http/base_response.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {

// Drives HttpManager with real requests and checks both ends of each one: what the peer recorded
// and what the callback received. A test sets a route or injects a fault, issues the call, then
// lets the event loop run until the callback has filled its result, and only then reads the peer's
// record. HttpManagerTest pins the locale and the echo routes that the request tests build on;
// HttpLoadingTest adds a window with an overlay for the calls that show the indicator. Locale,
// preferences and clock are process-wide, so a test that changes them relies on the tear-down, or
// on its own last line, to put them back.
const QString kHttpManagerPath = QStringLiteral("FinanceAppAPI/test/echo");

class HttpManagerTest : public HttpFixture
{
protected:
    void SetUp() override
    {
        HttpFixture::SetUp();
        peer.route("POST", kHttpManagerPath, [](const PeerRequest &) { return PeerReply::ok("done"); });
        // The GET route hands the query's q back as data, so the reply depends on what was sent;
        // the POST route answers with a fixed text.
        peer.route("GET", kHttpManagerPath,
                   [](const PeerRequest &r) { return PeerReply::ok(r.query.queryItemValue("q")); });
        // Pinned because the lang field and the accept-language header follow the default locale;
        // without this the expected "zh" would depend on the machine.
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process, so it is put back here, also for tests
        // that set another one in their body.
        QLocale::setDefault(QLocale::system());
        HttpFixture::TearDown();
    }
};

TEST_F(HttpManagerTest, PostWithoutParamsSendsTheFiveCommonFieldsInOrder)
{
    const QJsonObject reply = postAndWait(kHttpManagerPath);
    EXPECT_EQ(reply.value("data").toString(), "done");
    const PeerRequest request = peer.lastRequest(kHttpManagerPath);
    // Compared as raw text, not as parsed JSON: this fixes the key order and also the kinds, with
    // versionNo a quoted string, uid a bare 0 and token present even when empty.
    EXPECT_EQ(
        request.body,
        R"({"marketNo":"PC_Vexlo_Windows","versionNo":"20209","token":"","uid":0,"lang":"zh"})");
}

TEST_F(HttpManagerTest, PostAndGetSendTheFourDefaultHeadersInOrder)
{
    // Both requests must reach the peer, however loaded the machine.
    http->setTimeouts(testsupport::scaledMs(20000), testsupport::scaledMs(20000));
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    // The names are in lower case because defaultsOf lowers each received name before comparing.
    // The values are compared exactly, case included.
    const Headers expected = {
        { "connection", "Close" },
        { "content-type", "application/json;Charset=UTF-8" },
        { "accept-language", "zh,zh-cn" },
        { "accept-encoding", "gzip,deflate" },
    };
    // Keeps just the headers named in the expected list, in the order they arrived, so that others
    // such as Host do not matter. A default sent twice would give a list of five entries and fail
    // the comparison, as would a changed order.
    const auto defaultsOf = [&](const PeerRequest &request) {
        Headers sent;
        for (const auto &[name, value] : request.headers) {
            const QByteArray key = name.toLower();
            if (std::any_of(expected.begin(), expected.end(),
                            [&](const auto &header) { return header.first == key; }))
                sent.append({ key, value });
        }
        return sent;
    };

    postAndWait(kHttpManagerPath);
    EXPECT_EQ(defaultsOf(peer.lastRequest(kHttpManagerPath)), expected);
    std::optional<QJsonObject> got;
    http->get(kHttpManagerPath, false, QUrlQuery("q=1"), [&](const QJsonObject &r) { got = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return got.has_value(); }));
    const PeerRequest get = peer.lastRequest(kHttpManagerPath);
    // The POST above used the same path, so this shows that the record being compared is the GET
    // and not the earlier request.
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(defaultsOf(get), expected);
}

// Common fields win over the caller's values but keep the caller's position. Here token and lang
// stay second and third with new values, and the three keys the caller did not give follow in
// their usual order: marketNo, versionNo, uid.
TEST_F(HttpManagerTest, CallerKeysComeFirstAndCommonKeysAreOverwrittenInPlace)
{
    SharedPrefs::set("token", "tok-1");
    // Stored as an int and expected in the body as the number 77.
    SharedPrefs::set("userId", 77);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    kit::OrderedJson params = kit::OrderedJson::object();
    params.insert("email", "a@b.c");
    params.insert("token", "stale");
    params.insert("lang", "xx");
    postAndWait(kHttpManagerPath, params);
    const PeerRequest request = peer.lastRequest(kHttpManagerPath);
    EXPECT_EQ(request.bodyKeys(),
              QStringList({ "email", "token", "lang", "marketNo", "versionNo", "uid" }));
    EXPECT_EQ(request.json.value("token").toString(), "tok-1");
    EXPECT_EQ(request.json.value("lang").toString(), "en");
    EXPECT_EQ(request.json.value("uid").toInteger(), 77);
}

TEST_F(HttpManagerTest, PreferencesReadBackFromTheSettingsFileKeepTheirKinds)
{
    // The preference file of the running terminal, in a folder of the test's own.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // QSettings applies a path only to objects created afterwards, so this must come before the
    // backend is installed. Both formats are redirected, so that whichever of the two the backend
    // opens lies in the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    SharedPrefs::install(std::make_unique<SettingsPrefsBackend>(),
                         std::make_unique<MemorySecretStore>());
    // The value is 2^32 + 42, so a detour through 32 bits would come back as 42 and be noticed.
    SharedPrefs::set("userId", qint64(4294967338)); // past 32 bits
    SharedPrefs::set("emailLogin", true);
    // The leading zeros are the point: read back as a number, this would turn into 85291234567.
    SharedPrefs::set("mobile", "0085291234567");
    // A restart: a new store reads the file that the first one wrote.
    SharedPrefs::install(std::make_unique<SettingsPrefsBackend>(),
                         std::make_unique<MemorySecretStore>());
    // The settings file holds text, so the kind has to be restored on reading. The three checks
    // cover a large integer, a boolean and a digit string that must not become a number.
    EXPECT_EQ(SharedPrefs::get("userId").typeId(), QMetaType::LongLong);
    EXPECT_EQ(SharedPrefs::get("emailLogin"), QVariant(true));
    EXPECT_EQ(SharedPrefs::get("mobile"), QVariant("0085291234567")) << "text stays text";
    EXPECT_EQ(Prefs::userId(), 4294967338);

    postAndWait(kHttpManagerPath);
    const PeerRequest request = peer.lastRequest(kHttpManagerPath);
    // QJsonValue reports every JSON number as a double, so this means "a number, not a quoted
    // string". The next line checks that no digit was lost.
    EXPECT_TRUE(request.json.value("uid").isDouble()) << request.body.toStdString();
    EXPECT_EQ(request.json.value("uid").toInteger(), 4294967338);
    // Leaves the file-backed store before the temporary folder is removed at the end of the scope.
    SharedPrefs::useMemoryStore();
}

// The two kinds of call must not share one base: giving getInstance the market address moves the
// GETs there, while a POST keeps going to the trading address.
TEST_F(HttpManagerTest, PostGoesToTheTradingBaseAndGetToTheBaseJustSet)
{
    PeerServer market;
    ASSERT_TRUE(market.start());
    market.route("GET", "HqQueryApi/GetTick", [](const PeerRequest &) { return PeerReply::ok(); });

    std::optional<QJsonObject> got;
    HttpManager::getInstance(market.httpBaseUrl())
        ->get("HqQueryApi/GetTick", false, QUrlQuery("isDelay=1"),
              [&](const QJsonObject &r) { got = r; });
    // Sent before the GET's reply has been waited for, so the POST is issued while the market base
    // is the one set last. The counts below show that it still reached the trading peer and not
    // the market one.
    postAndWait(kHttpManagerPath);
    ASSERT_TRUE(testsupport::waitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->value("code").toString(), "0");
    EXPECT_EQ(market.requestCount("HqQueryApi/GetTick"), 1);
    EXPECT_EQ(market.lastRequest("HqQueryApi/GetTick").query.queryItemValue("isDelay"), "1");
    EXPECT_EQ(market.requestCount(kHttpManagerPath), 0);
    EXPECT_EQ(peer.requestCount(kHttpManagerPath), 1);
    EXPECT_TRUE(market.lastRequest("HqQueryApi/GetTick").body.isEmpty())
        << "no common fields on GET";

    // A market GET right after a POST goes to the market base.
    got.reset();
    HttpManager::getInstance(market.httpBaseUrl())
        ->get("HqQueryApi/GetTick", false, {}, [&](const QJsonObject &r) { got = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(market.requestCount("HqQueryApi/GetTick"), 2);
}

TEST_F(HttpManagerTest, EveryFailureBecomesTheLocalEnvelope)
{
    // The first value limits connecting, the second waiting for the reply. The second is kept
    // short because the "no answer" case has to sit it out in full.
    http->setTimeouts(testsupport::scaledMs(2000), testsupport::scaledMs(300));
    const struct
    {
        const char *what;
        PeerFault fault;
        const char *errorType; // in the log's failure block; empty when the reply arrived
    } cases[] = {
        { "HTTP 500", PeerFault::httpStatus(500), "BAD_RESPONSE" },
        { "HTTP 404", PeerFault::httpStatus(404), "BAD_RESPONSE" },
        { "no answer", PeerFault::noAnswer(), "RECEIVE_TIMEOUT" },
        { "closed connection", PeerFault::close(), "CONNECTION_ERROR" },
        { "not JSON", PeerFault::notJson(), "" },
        { "wrong JSON kind", PeerFault::wrongKind(), "" },
    };
    for (const auto &c : cases) {
        // Cleared on each pass, since two cases in a row expect BAD_RESPONSE and the second could
        // otherwise pass on the first one's log.
        log.clear();
        // Every request of the call: Qt sends once more on a connection closed unanswered.
        peer.injectFault(kHttpManagerPath, c.fault, -1);
        const QJsonObject reply = postAndWait(kHttpManagerPath);
        peer.clearFaults();
        const BaseResponse envelope = BaseResponse::fromJson(reply);
        EXPECT_EQ(envelope.code, "999999") << c.what;
        EXPECT_FALSE(envelope.msg.isEmpty()) << c.what;
        EXPECT_TRUE(envelope.data.isNull()) << c.what;
        // QJsonObject lists its keys sorted, so this checks the exact set and not the order on the
        // wire. It also shows that data is present as a key and not simply left out.
        EXPECT_EQ(reply.keys(), QStringList({ "code", "data", "msg" })) << c.what;
        // An empty text starts with the terminating zero. For those cases the HTTP exchange itself
        // succeeded and only the body was unusable, so no error type is looked for.
        if (*c.errorType != 0) {
            EXPECT_TRUE(logText().contains(c.errorType)) << c.what << "\n"
                                                         << logText().toStdString();
        }
    }
}

TEST_F(HttpManagerTest, UnreachableServerGivesTheFailureEnvelope)
{
    // The address comes from a server that really listened and whose scope ends before the post,
    // so the connection is refused at once instead of running into a timeout.
    QString base;
    {
        PeerServer gone;
        ASSERT_TRUE(gone.start());
        base = gone.httpBaseUrl();
    }
    ServicesConfig::setFinanceApiBaseUrl(base);
    const BaseResponse envelope = BaseResponse::fromJson(postAndWait(kHttpManagerPath));
    EXPECT_EQ(envelope.code, "999999");
    EXPECT_TRUE(logText().contains("- ERRORTYPE: CONNECTION_ERROR"));
}

// A listener that never accepts, with its backlog filled: further connections hang in
// the handshake, as with a server that does not answer.
class StuckListener
{
public:
    // Builds the full queue in steps that depend on each other: bind with port 0 so the system
    // picks a free one, listen with the smallest backlog, read the chosen port back, then connect
    // the fillers to it.
    StuckListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The braces zero the whole structure, which leaves sin_port at 0, the request for any
        // free port.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length);
        ::listen(m_fd, 0);
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length);
        // The port comes back in network byte order and has to be turned round before
        // connectToHost can use it.
        m_port = ntohs(address.sin_port);
        for (auto &filler : m_fillers) {
            filler.connectToHost(QHostAddress::LocalHost, m_port);
            // The result is ignored on purpose: a filler that finds the queue full cannot connect
            // and gives up after 200 ms. With three fillers the constructor takes at most about
            // 600 ms.
            filler.waitForConnected(200);
        }
    }
    ~StuckListener() { ::close(m_fd); }
    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
    // Members and not locals of the constructor, because a filler has to live as long as the
    // listener for its place in the queue to stay taken.
    QTcpSocket m_fillers[3];
};

TEST_F(HttpManagerTest, ConnectTimeoutGivesTheFailureEnvelope)
{
    StuckListener stuck;
    ServicesConfig::setFinanceApiBaseUrl(QString("http://127.0.0.1:%1/").arg(stuck.port()));
    // The connect limit is far below the reply limit, so only the former can end this call first;
    // the logged error type confirms which one did.
    http->setTimeouts(150, testsupport::scaledMs(5000));
    const BaseResponse envelope = BaseResponse::fromJson(postAndWait(kHttpManagerPath));
    EXPECT_EQ(envelope.code, "999999");
    EXPECT_TRUE(logText().contains("- ERRORTYPE: CONNECT_TIMEOUT")) << logText().toStdString();
}

// The limits are chosen as 100 ms to connect, a reply after 400 ms, and about 3000 ms or more to
// receive. A connect timer that kept running after the connection stood would end the call at 100
// ms, and "done" would not arrive.
TEST_F(HttpManagerTest, ConnectTimeoutStopsOnceConnectedAndSlowRepliesArrive)
{
    http->setTimeouts(100, testsupport::scaledMs(3000));
    peer.injectFault(kHttpManagerPath, PeerFault::delay(400));
    EXPECT_EQ(postAndWait(kHttpManagerPath).value("data").toString(), "done");
}

// A code is read as text whether it came as a number or a string, so 0 and "0" both give "0" and
// succeed. A missing code becomes the text "null" and counts as failure, a null or missing msg
// becomes empty, and "000003" keeps its zeros, so codes are not passed through a number.
TEST_F(HttpManagerTest, EnvelopeReadingRules)
{
    const struct
    {
        const char *body;
        const char *code;
        const char *msg;
        bool success;
    } cases[] = {
        { R"({"code":0,"msg":null,"data":1})", "0", "", true },
        { R"({"code":"0","msg":"ok"})", "0", "ok", true },
        { R"({"msg":"no code"})", "null", "no code", false },
        { R"({"code":100,"msg":"x"})", "100", "x", false },
        { R"({"code":"000003"})", "000003", "", false },
    };
    for (const auto &c : cases) {
        // Each pass replaces the route. The handler holds the case by reference, which works
        // because the reply is awaited within the same pass.
        peer.route("POST", kHttpManagerPath,
                   [&](const PeerRequest &) { return PeerReply::raw(c.body, "application/json"); });
        const BaseResponse envelope = BaseResponse::fromJson(postAndWait(kHttpManagerPath));
        EXPECT_EQ(envelope.code, c.code) << c.body;
        EXPECT_EQ(envelope.msg, c.msg) << c.body;
        EXPECT_EQ(envelope.isSuccess(), c.success) << c.body;
    }
    // The exact text also fixes the order code, msg, data, which a QJsonObject would have sorted.
    EXPECT_EQ(BaseResponse::failure("down").toJson().toJson(),
              R"({"code":"999999","msg":"down","data":null})");
    // Text that is not JSON gives an empty optional and not a failure envelope, so a caller has to
    // test the result before using it, unlike with the replies above.
    EXPECT_FALSE(baseResponseFromJson("<html>"));
    EXPECT_EQ(baseResponseFromJson(R"({"code":0})")->code, "0");
}

TEST_F(HttpManagerTest, GetTextHandsBackTheBodyAsText)
{
    peer.route("GET", "plain", [](const PeerRequest &) { return PeerReply::raw("aGVsbG8="); });
    // A QJsonValue, because the two outcomes differ in kind: a string holding the body on success,
    // an envelope object on failure.
    std::optional<QJsonValue> reply;
    HttpManager::getInstance(peer.httpBaseUrl())
        ->getText("plain", false, {}, [&](const QJsonValue &r) { reply = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(reply->toString(), "aGVsbG8=");

    reply.reset();
    peer.injectFault("plain", PeerFault::httpStatus(503));
    HttpManager::getInstance(peer.httpBaseUrl())
        ->getText("plain", false, {}, [&](const QJsonValue &r) { reply = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
    // toObject gives an empty object for a string, so this also fails if the error were handed
    // over as text.
    EXPECT_EQ(reply->toObject().value("code").toString(), "999999");
}

// A reply's connections may be freed on Qt's network thread (when Qt ends the reply's request
// handler there while the reply is deleted here), so they must not be what holds a call: the
// call, with its callback and all that the callback holds, ends on this thread as soon as it has
// called back, while its reply still lives.
TEST_F(HttpManagerTest, ACallEndsWithItsCallbackNotWithItsReply)
{
    peer.route("POST", "refused", [](const PeerRequest &) { return PeerReply::ok("done"); });
    peer.injectFault("refused", PeerFault::httpStatus(503));
    for (const QString &path : { kHttpManagerPath, QStringLiteral("refused") }) {
        SCOPED_TRACE(path.toStdString());
        // The callback holds a copy of this pointer and the weak one watches it. Once the local
        // copy is reset below, the weak pointer expires exactly when the last copy of the callback
        // is gone.
        auto probe = std::make_shared<int>(0);
        const std::weak_ptr<int> held = probe;
        bool answered = false;
        http->post(path, false, {}, [&answered, probe](const QJsonObject &) { answered = true; });
        probe.reset();
        // The replies are children of the manager, which is how the test gets at one that the
        // interface does not return. Exactly one on the second pass also shows that the first
        // pass's reply is gone.
        const QList<QNetworkReply *> replies = http->findChildren<QNetworkReply *>();
        ASSERT_EQ(replies.size(), 1);
        // Empty while the reply lives. When it is destroyed this records whether the callback
        // still existed then; the test needs false, meaning the call had ended earlier.
        std::optional<bool> heldAtItsEnd;
        QObject::connect(replies.first(), &QObject::destroyed,
                         [&] { heldAtItsEnd = !held.expired(); });
        ASSERT_TRUE(testsupport::waitUntil([&] { return heldAtItsEnd.has_value(); }));
        EXPECT_TRUE(answered);
        EXPECT_FALSE(*heldAtItsEnd);
    }
}

TEST_F(HttpManagerTest, RedirectsAreFollowedOnlyWithinTheSameOrigin)
{
    // A second server with a port of its own is enough for another origin, since an origin is
    // scheme, host and port together.
    PeerServer other;
    ASSERT_TRUE(other.start());
    other.route("POST", kHttpManagerPath, [](const PeerRequest &) { return PeerReply::ok("stolen"); });
    // Status 307 keeps method and body, so following it would repeat the whole POST, token
    // included, at the new address.
    peer.injectFault(kHttpManagerPath, PeerFault::redirect(other.httpBaseUrl() + kHttpManagerPath, 307));
    EXPECT_EQ(postAndWait(kHttpManagerPath).value("code").toString(), "999999");
    // Lets pending events run first, so that a request sent late would already be counted when
    // zero is expected.
    testsupport::drainEvents();
    EXPECT_EQ(other.requestCount(kHttpManagerPath), 0) << "the POST body with the token went to another host";

    peer.route("POST", "FinanceAppAPI/test/moved",
               [](const PeerRequest &) { return PeerReply::ok("moved"); });
    peer.injectFault(kHttpManagerPath,
                     PeerFault::redirect(peer.httpBaseUrl() + "FinanceAppAPI/test/moved", 307));
    // The same status within the peer's own origin is followed, and the check after it shows that
    // the body travelled along.
    EXPECT_EQ(postAndWait(kHttpManagerPath).value("data").toString(), "moved");
    EXPECT_EQ(peer.lastRequest("FinanceAppAPI/test/moved").json.value("marketNo").toString(),
              "PC_Vexlo_Windows");
}

// Inherits the routes and the locale and adds an overlay, whose isLoading tells the tests whether
// the indicator is up.
class HttpLoadingTest : public HttpManagerTest
{
protected:
    void SetUp() override
    {
        HttpManagerTest::SetUp();
        window.resize(400, 300);
        overlay = std::make_unique<kit::Overlay>(&window);
    }
    void TearDown() override
    {
        // Ends the overlay first, while the window it was made on and the rest of the fixture
        // still exist.
        overlay.reset();
        HttpManagerTest::TearDown();
    }
    QWidget window;
    std::unique_ptr<kit::Overlay> overlay;
};

TEST_F(HttpLoadingTest, IndicatorIsDismissedBeforeTheCallbackOnEveryOutcome)
{
    for (const bool fail : { false, true }) {
        if (fail)
            peer.injectFault(kHttpManagerPath, PeerFault::httpStatus(500));
        std::optional<bool> loadingInCallback;
        // The state is read inside the callback, not after the wait: a callback may open something
        // of its own, so the indicator has to be down by the time it runs.
        http->post(kHttpManagerPath, true, {},
                   [&](const QJsonObject &) { loadingInCallback = overlay->isLoading(); });
        // No events have run since the call, so this shows that the indicator goes up within post
        // itself.
        EXPECT_TRUE(overlay->isLoading());
        ASSERT_TRUE(testsupport::waitUntil([&] { return loadingInCallback.has_value(); }));
        EXPECT_FALSE(*loadingInCallback) << (fail ? "failure" : "success");
    }

    bool seen = false;
    bool done = false;
    http->post(kHttpManagerPath, false, {}, [&](const QJsonObject &) { done = true; });
    // A hand-written loop instead of waitUntil, so that the overlay can be sampled between short
    // rounds of events; a brief flash of the indicator would otherwise be missed.
    while (!done) {
        seen = seen || overlay->isLoading();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_FALSE(seen) << "a call without the flag never shows the indicator";
}

TEST_F(HttpLoadingTest, UploadSendsFileUidAndTokenUnderASafeName)
{
    SharedPrefs::set("token", "tok-9");
    SharedPrefs::set("userId", 12);
    // Fixes the time from which the default file name is made; the first case expects exactly
    // these milliseconds followed by .jpg.
    kit::Clock::fix(QDateTime::fromMSecsSinceEpoch(1700000000123));
    peer.route("POST", "FinanceAppAPI/upload/uploadFile",
               [](const PeerRequest &) { return PeerReply::ok("http://files/1.jpg"); });
    QTemporaryDir dir;
    QFile file(dir.filePath("receipt.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given explicitly: 4 raw bytes plus the 8 characters of " picture" make 12. The
    // bytes above 127 would show any conversion of the content to text.
    file.write(QByteArray("\xff\xd8\xff\xe0 picture", 12));
    file.close();

    // Without a given name the clock supplies one. Otherwise only the part after the last slash or
    // backslash is kept, and quotes and line breaks are dropped, because they would end the quoted
    // file name in the part's header.
    const struct
    {
        QString given;
        QString sent;
    } cases[] = {
        { QString(), "1700000000123.jpg" },
        { "agreement.pdf", "agreement.pdf" },
        { "C:\\Users\\x\\my\"evil\r\nname.pdf", "myevilname.pdf" },
        { "../../etc/passwd", "passwd" },
    };
    for (const auto &c : cases) {
        std::optional<QJsonObject> reply;
        bool showed = false;
        http->uploadImage(
            "FinanceAppAPI/upload/uploadFile", file.fileName(),
            [&](const QJsonObject &r) { reply = r; }, c.given);
        // Read straight after the call, before any events run, as the indicator is gone again once
        // the reply has been delivered.
        showed = overlay->isLoading();
        ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
        EXPECT_TRUE(showed) << "an upload always shows the indicator";
        EXPECT_FALSE(overlay->isLoading());
        EXPECT_EQ(reply->value("data").toString(), "http://files/1.jpg");
        const PeerRequest request = peer.lastRequest("FinanceAppAPI/upload/uploadFile");
        // The parts are addressed by position below, so their order file, uid, token is checked
        // too. As form fields both values are plain text, "12" included.
        ASSERT_EQ(request.parts.size(), 3);
        EXPECT_EQ(request.parts[0].name, "file");
        EXPECT_EQ(request.parts[0].fileName, c.sent) << c.given.toStdString();
        EXPECT_EQ(request.parts[0].data, QByteArray("\xff\xd8\xff\xe0 picture", 12));
        EXPECT_EQ(request.parts[1].name, "uid");
        EXPECT_EQ(request.parts[1].data, "12");
        EXPECT_EQ(request.parts[2].name, "token");
        EXPECT_EQ(request.parts[2].data, "tok-9");
    }
    // The fixed time would otherwise stay in force for the tests that follow.
    kit::Clock::setSource({});
}

// The failure is known as soon as the file cannot be opened, yet it is reported through the event
// loop. Callers can therefore count on the callback not running before uploadImage has returned.
TEST_F(HttpLoadingTest, UnreadableUploadFileFailsLaterWithTheEnvelope)
{
    std::optional<QJsonObject> reply;
    http->uploadImage("FinanceAppAPI/upload/uploadFile", "/nonexistent/receipt.jpg",
                      [&](const QJsonObject &r) { reply = r; });
    EXPECT_FALSE(reply.has_value()) << "never called back inline";
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(reply->value("code").toString(), "999999");
    EXPECT_FALSE(overlay->isLoading());
    // The failure is a local one: the envelope has the usual code, but no request reached the
    // peer.
    EXPECT_EQ(peer.requestCount("FinanceAppAPI/upload/uploadFile"), 0);
}

} // namespace

namespace {

// A caller that checked a file's content sends those bytes, not whatever the file holds by
// the time the request is composed.
TEST_F(HttpLoadingTest, ByteUploadSendsExactlyTheCheckedBytes)
{
    SharedPrefs::set("token", "tok-9");
    SharedPrefs::set("userId", 12);
    peer.route("POST", "FinanceAppAPI/upload/uploadFile",
               [](const PeerRequest &) { return PeerReply::ok("http://files/2.pdf"); });
    QTemporaryDir dir;
    const QString path = dir.filePath("agreement.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.7 checked");
    file.close();

    // The content is 16 bytes long, well under the cap, so it comes back whole.
    const std::optional<QByteArray> content = HttpManager::readCapped(path, 1024);
    ASSERT_TRUE(content.has_value());
    // Rewrites the same path between reading and sending. An upload that went back to the file
    // would deliver the new text and fail the last check.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("swapped after the check");
    file.close();

    std::optional<QJsonObject> reply;
    // Takes the bytes and a name but no path to the file. The folder part of the name is dropped
    // here just as for uploadImage.
    http->uploadBytes("FinanceAppAPI/upload/uploadFile", *content,
                      [&](const QJsonObject &r) { reply = r; }, "../agreement.pdf");
    EXPECT_TRUE(overlay->isLoading());
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
    const PeerRequest request = peer.lastRequest("FinanceAppAPI/upload/uploadFile");
    ASSERT_EQ(request.parts.size(), 3);
    EXPECT_EQ(request.parts[0].fileName, "agreement.pdf");
    EXPECT_EQ(request.parts[0].data, "%PDF-1.7 checked");
}

// Needs no fixture, as readCapped is static and works on files alone. The cap is inclusive: 10
// bytes pass with a cap of 10, while a cap of 9 refuses the file instead of cutting it short.
TEST(HttpReadCapped, RefusesMissingAndOversizedFilesAndKeepsOneAtTheCap)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(10, 'x'));
    file.close();
    // The fallback "?" differs from the expected bytes, so a refused read shows up as a failed
    // comparison and not as access to an empty optional.
    EXPECT_EQ(HttpManager::readCapped(path, 10).value_or("?"), QByteArray(10, 'x'));
    EXPECT_FALSE(HttpManager::readCapped(path, 9).has_value());
    EXPECT_FALSE(HttpManager::readCapped(dir.filePath("missing.pdf"), 10).has_value());
    EXPECT_FALSE(HttpManager::readCapped(dir.path(), 10).has_value()) << "a folder";
}

} // namespace
