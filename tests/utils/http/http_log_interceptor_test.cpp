// The request log (block formats, masking, line pieces) and the forced logout, against the
// running peer.
#include <QStackedWidget>

#include "http_fixture.h"
#include "kit/overlay.h"
#include "kit/router.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/http/http_log_format.h"
#include "utils/http/session_closer.h"

namespace {

// Uses the log's own decoder, so the cases keep their key order. Text that is not JSON comes back
// as a string value.
kit::OrderedJson parse(const QByteArray &text) { return HttpLogFormat::decodeBody(text); }

TEST(HttpLogFormat, StructuredMapsAndLists)
{
    // The layout is pinned to the space, uneven parts included: scalars are quoted whatever their
    // type, so null prints as "null"; a list after a key still starts with its indentation; a map
    // inside a list is wrapped in quotes; and a nested map closes at three spaces although its key
    // stands at two.
    const struct
    {
        const char *json;
        const char *printed;
    } cases[] = {
        { "{}", "{\n}" },
        { "[]", "  [\n  ]" },
        { R"({"b":1,"a":"x","n":null})",
          "{\n  \"b\" : \"1\",\n  \"a\" : \"x\",\n  \"n\" : \"null\"\n}" },
        { R"({"m":{"k":true}})", "{\n  \"m\" : {\n    \"k\" : \"true\"\n   }\n}" },
        { R"({"l":[1,{"k":2}]})",
          "{\n  \"l\" :     [\n    \"1\",\n    \"{\n      \"k\" : \"2\"\n     }\"\n    ]\n}" },
        { R"([[1],2])", "  [    [\n    \"1\"\n    ]\n  \"2\"\n  ]" },
        { R"({"e":{}})", "{\n  \"e\" : {\n   }\n}" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(HttpLogFormat::structured(parse(c.json)), QString::fromUtf8(c.printed)) << c.json;
}

TEST(HttpLogFormat, SecretsAreMaskedAtAnyDepth)
{
    const kit::OrderedJson body = parse(R"({"email":"a@b.c","captcha":"1234","code":"654321",
        "nested":{"pwd":"p","list":[{"newPwd":"n","oldPwd":"o"},{"repeatNewPwd":"r"}]},
        "passwd":"x","retPasswd":"y","token":"t","cardNo":"6222000011112222","cardNoEdit":"12"})");
    const QString request = HttpLogFormat::structured(HttpLogFormat::masked(body, true));
    // One-letter secrets are searched for with their quotes, because a bare p or n also occurs in
    // key names. The card number is searched for by its first digits only, as its last four may be
    // shown.
    for (const char *secret : { "1234", "654321", "\"p\"", "\"n\"", "\"o\"", "\"r\"", "\"x\"",
                                "\"y\"", "\"t\"", "62220000" })
        EXPECT_FALSE(request.contains(secret)) << secret << "\n" << request.toStdString();
    EXPECT_TRUE(request.contains("\"cardNo\" : \"******2222\""));
    // With only two characters, showing the last four would reveal the whole value, so nothing of
    // it is kept.
    EXPECT_TRUE(request.contains("\"cardNoEdit\" : \"******\""));
    EXPECT_TRUE(request.contains("\"email\" : \"a******@b.c\""));
    // A reply's "code" is the envelope's code, shown as it is.
    EXPECT_TRUE(HttpLogFormat::structured(HttpLogFormat::masked(body, false)).contains("654321"));
}

TEST(HttpLogFormat, AccountNumbersAndEmailAddressesKeepOnlyWhatIdentifiesThemLoosely)
{
    // A withdrawal, a financing application and a code request, as the client sends them.
    const struct
    {
        // An account number keeps its last four characters: 80012345678 prints as ******5678. The
        // number 1234 would be given away whole by that rule, so it is masked entirely. An email
        // address keeps its first letter and its domain, and a text without an at sign keeps
        // nothing.
        const char *body;
        const char *shown; // the value as the log prints it
        const char *hidden; // what must not appear
    } cases[] = {
        { R"({"accountNo":"80012345678","money":"100","bankId":3,"currency":"HKD"})",
          R"("accountNo" : "******5678")", "80012345678" },
        { R"({"businessType":1,"leverRate":"2","effectMonth":3,"accountNo":"80012345678"})",
          R"("accountNo" : "******5678")", "8001234" },
        { R"({"accountNo":1234})", R"("accountNo" : "******")", "1234" },
        { R"({"email":"demo@quorvex.test","type":1})", R"("email" : "d******@quorvex.test")",
          "demo@" },
        { R"({"email":"not-an-address"})", R"("email" : "******")", "not-an-address" },
        { R"({"data":[{"accountNo":"HK0099887766","email":"zed@x.io"}]})",
          R"("accountNo" : "******7766")", "zed@" },
        // Whatever the key's case: the assets list writes "accountno".
        { R"({"data":[{"accountno":"80012345678","currency":"HKD"}]})",
          R"("accountno" : "******5678")", "8001234" },
        { R"({"ACCOUNTNO":"80012345678"})", R"("ACCOUNTNO" : "******5678")", "8001234" },
        { R"({"Email":"demo@quorvex.test"})", R"("Email" : "d******@quorvex.test")", "demo@" },
        // Institution codes, as the institution transfer's accounts list them.
        { R"({"data":[{"organCode":"ORG18012345","name":"x"}]})",
          R"("organCode" : "******2345")", "ORG1801" },
        { R"({"organcode":"ORG18012345"})", R"("organcode" : "******2345")", "ORG1801" },
        // Secrets too.
        { R"({"Token":"abcdef123","NEWPWD":"secret9"})", R"("Token" : "******")", "abcdef123" },
        { R"({"NEWPWD":"secret9"})", R"("NEWPWD" : "******")", "secret9" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        const kit::OrderedJson body = parse(c.body);
        // The request block's form and the one-pass form of reply bodies agree.
        for (const QString &printed :
             { HttpLogFormat::structured(HttpLogFormat::masked(body, true)),
               HttpLogFormat::bodyText(c.body, false) }) {
            // Both checks are needed: a key missing from the log altogether would satisfy the
            // second one alone.
            EXPECT_TRUE(printed.contains(QString::fromUtf8(c.shown))) << printed.toStdString();
            EXPECT_FALSE(printed.contains(QString::fromUtf8(c.hidden))) << printed.toStdString();
        }
    }
}

TEST(HttpLogFormat, LongLinesArePrintedInPiecesOf800)
{
    // The 2000 characters split into 800, 800 and 400. The empty line between the two line feeds
    // gives no piece, so "short" is the fourth and not the fifth.
    const QStringList pieces = HttpLogFormat::wrap(QString(2000, 'a') + "\n\nshort");
    ASSERT_EQ(pieces.size(), 4);
    EXPECT_EQ(pieces[0].size(), 800);
    EXPECT_EQ(pieces[1].size(), 800);
    EXPECT_EQ(pieces[2].size(), 400);
    EXPECT_EQ(pieces[3], "short");
}

TEST(HttpLogFormat, BodiesKeepTheirKeyOrderAndEscapes)
{
    const kit::OrderedJson decoded
        = parse(R"({"z":"a\"b\u00e9","a":[1.5,-2e3],"m":{"y":1,"b":2}})");
    // This order is not alphabetical. QJsonObject would sort the keys, which is why the log needs
    // a type of its own to print a body as it was sent.
    EXPECT_EQ(decoded.keys(), QStringList({ "z", "a", "m" }));
    EXPECT_EQ(decoded.value("z").toString(), QStringLiteral(u"a\"bé"));
    EXPECT_EQ(decoded.value("m").keys(), QStringList({ "y", "b" }));
    // Only the order survives exactly, not the spelling: -2e3 is written back as -2000 and the
    // escaped é as the character itself, while the quote stays escaped.
    EXPECT_EQ(decoded.toJson(), R"({"z":"a\"bé","a":[1.5,-2000],"m":{"y":1,"b":2}})");
    // Starts as true, so the check fails if the decoder leaves the flag untouched.
    bool json = true;
    EXPECT_EQ(HttpLogFormat::decodeBody("not json", &json).toString(), "not json");
    EXPECT_FALSE(json);
}

// Adds to the running peer what a forced logout touches: an overlay, a router standing at /main,
// the two socket hooks and the logout event. Hooks and event only raise counters, so a case can
// tell one logout from two.
class HttpLogTest : public HttpFixture
{
protected:
    void SetUp() override
    {
        HttpFixture::SetUp();
        window.resize(400, 300);
        overlay = std::make_unique<kit::Overlay>(&window);
        router = std::make_unique<kit::Router>(&host);
        kit::OrderedMap<QString, kit::Router::Factory> routes;
        // No case pushes /login itself; it is registered because the logout navigates there.
        for (const char *name : { "/", "/login", "/main" })
            routes.insert(name, [] { return new QWidget; });
        router->setRoutes(routes);
        router->push("/");
        router->push("/main");
        SessionCloser::setTradeSocketCloser([this] { ++tradeClosed; });
        SessionCloser::setQuoteSocketDisconnector([this] { ++quoteDisconnected; });
        logouts = eventbus().on<EventLoginOutRefresh>(
            [this](const EventLoginOutRefresh &) { ++logoutEvents; });
    }
    void TearDown() override
    {
        // The hooks are static and their lambdas hold this fixture's address. Left in place, a
        // logout in a later test would count into a destroyed object; the same goes for the event
        // subscription cancelled below.
        SessionCloser::setTradeSocketCloser({});
        SessionCloser::setQuoteSocketDisconnector({});
        logouts.cancel();
        router.reset();
        overlay.reset();
        HttpFixture::TearDown();
    }

    // The window and the host are declared before the overlay and the router that point to them,
    // so they are also destroyed after them.
    QWidget window;
    QStackedWidget host;
    std::unique_ptr<kit::Overlay> overlay;
    std::unique_ptr<kit::Router> router;
    kit::Subscription logouts;
    int tradeClosed = 0;
    int quoteDisconnected = 0;
    int logoutEvents = 0;
};

TEST_F(HttpLogTest, RequestAndReplyBlocks)
{
    peer.route("POST", "FinanceAppAPI/user/userLogin", [](const PeerRequest &) {
        return PeerReply::raw(
            R"({"code":"0","msg":"ok","data":{"token":"secret-token","list":[]}})");
    });
    // The request block is later searched for this text as a whole, so the token may not appear in
    // the printed headers either.
    SharedPrefs::set("token", "stored-token");
    kit::OrderedJson params = kit::OrderedJson::object();
    params.insert("email", "a@b.c");
    params.insert("captcha", "9876");
    postAndWait("FinanceAppAPI/user/userLogin", params);

    // The request is logged as a single entry with line feeds inside, the reply as one entry for
    // each line. That is why the first entry is the request and everything from index 1 on belongs
    // to the reply.
    const QString request = log.first();
    EXPECT_TRUE(request.startsWith("\n==================== REQUEST ====================\n- URL:\n"
                                   + peer.httpBaseUrl()
                                   + "FinanceAppAPI/user/userLogin\n- METHOD: POST\n- HEADER:\n{"));
    // The comma after the captcha shows that the body goes on: the client adds fields of its own
    // behind the two given here.
    EXPECT_TRUE(
        request.contains("- BODY:\n{\n  \"email\" : \"a******@b.c\",\n  \"captcha\" : \"******\",\n"));
    EXPECT_FALSE(request.contains("9876"));
    EXPECT_FALSE(request.contains("stored-token"));

    const QString reply = log.mid(1).join('\n');
    EXPECT_TRUE(reply.contains("==================== RESPONSE ===================="));
    EXPECT_TRUE(reply.contains("  \"Content-Type\" : \"[text/plain;charset=utf-8]\","));
    EXPECT_TRUE(reply.contains("- STATUS: 200"));
    EXPECT_TRUE(reply.contains("- BODY:"));
    EXPECT_FALSE(reply.contains("secret-token"));
    for (const QString &piece : log.mid(1))
        EXPECT_FALSE(piece.isEmpty() || piece.contains('\n'))
            << "the reply block is printed line by line";
}

TEST_F(HttpLogTest, LargeRepliesAreLoggedWithoutTheirBody)
{
    std::optional<QJsonObject> reply;
    // The body is only a few bytes long, so it is not the actual size of this reply that keeps it
    // out of the log.
    peer.route("GET", "HqQueryApi/GetTick",
               [](const PeerRequest &) { return PeerReply::ok("ticks"); });
    // The fixture set its printer on the client fetched without an address. The lines of this one
    // must reach the same list.
    HttpManager::getInstance(peer.httpBaseUrl())
        ->get("HqQueryApi/GetTick", false, QUrlQuery("a=1"),
              [&](const QJsonObject &r) { reply = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
    EXPECT_TRUE(logText().contains(peer.httpBaseUrl() + "HqQueryApi/GetTick?a=1"));
    EXPECT_TRUE(logText().contains("- STATUS: 200"));
    EXPECT_FALSE(logText().contains("- BODY:"));
    EXPECT_FALSE(logText().contains("ticks"));
}

TEST_F(HttpLogTest, FailureBlocks)
{
    // Only the receive time-out is cut to 200 ms; connecting keeps its two seconds, so the failure
    // is logged as RECEIVE_TIMEOUT and not as a failed connection.
    http->setTimeouts(testsupport::scaledMs(2000), testsupport::scaledMs(200));
    peer.injectFault("FinanceAppAPI/silent", PeerFault::noAnswer());
    postAndWait("FinanceAppAPI/silent");
    EXPECT_TRUE(logText().contains("- METHOD: POST\n- ERRORTYPE: RECEIVE_TIMEOUT\n- MSG: "));

    // The short time-out was for the silent server only: on a loaded machine a 500 can take
    // longer than it to come, and the connection longer than two seconds. The 500 has a path of
    // its own: the time-out may end the first request before the peer has read it, and the
    // silence meant for it must not meet this one.
    http->setTimeouts(testsupport::scaledMs(20000), testsupport::scaledMs(20000));
    log.clear();
    peer.injectFault("FinanceAppAPI/failing", PeerFault::httpStatus(500));
    postAndWait("FinanceAppAPI/failing");
    ASSERT_GE(log.size(), 2);
    // A bad status ends in two entries, a title line and then the block as one piece, hence the
    // look at the last but one.
    EXPECT_EQ(log[log.size() - 2], "╔ BAD_RESPONSE");
    EXPECT_TRUE(log.last().contains("- HEADER:\n{"));
    // 44 is the length of the body the peer sends with its 500, so a change to that body changes
    // this number. Header values print as lists here, unlike in the reply block of a success.
    EXPECT_TRUE(log.last().contains("\"Content-Length\" :     [\n    \"44\"\n    ],"))
        << log.last().toStdString();
    EXPECT_TRUE(log.last().contains("- ERROR:\n{\n  \"code\" : \"500\""));
}

TEST_F(HttpLogTest, ExpiredSessionLogsOutOnceAndTheCallerStillGetsTheEnvelope)
{
    // The logout depends on this flag: in the next case the same codes arrive without it and have
    // no effect.
    SharedPrefs::set("emailLogin", true);
    auto *dialog = new QWidget;
    // The dialog and the loading state are put up first, so that finding both gone at the end
    // proves the logout removed them.
    overlay->showDialog(dialog);
    overlay->showLoading();
    peer.injectFault("FinanceAppAPI/a", PeerFault::sessionExpired("000003"));
    // One code is a text and the other a number; both forms must be recognised, and each caller
    // gets its own back unchanged.
    peer.injectFault("FinanceAppAPI/b", PeerFault::sessionExpired(100));

    std::optional<QJsonObject> a;
    std::optional<QJsonObject> b;
    // Both requests are sent before either reply is handled, as when several calls meet the same
    // expired session. Two expired replies must still add up to one logout.
    http->post("FinanceAppAPI/a", false, {}, [&](const QJsonObject &r) { a = r; });
    http->post("FinanceAppAPI/b", false, {}, [&](const QJsonObject &r) { b = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return a && b; }));
    testsupport::drainEvents();

    EXPECT_EQ(a->value("code").toString(), "000003");
    EXPECT_EQ(b->value("code").toInt(), 100);
    EXPECT_EQ(tradeClosed, 1);
    EXPECT_EQ(quoteDisconnected, 1);
    EXPECT_EQ(logoutEvents, 1);
    // The fallback is true, so the flag has to be stored as false; a key that was merely absent
    // would fail here.
    EXPECT_FALSE(SharedPrefs::getBool("emailLogin", true));
    EXPECT_EQ(router->current(), "/login");
    // The page at /main is gone and the root stays below the login page, so going back from there
    // cannot reopen the old session's page.
    EXPECT_EQ(router->stack(), QStringList({ "/", "/login" }));
    EXPECT_EQ(overlay->dialogCount(), 0);
    EXPECT_FALSE(overlay->isLoading());
}

TEST_F(HttpLogTest, ExpiryCodesWithoutAnEmailLoginOrFromTheConfigurationOnlyPassOn)
{
    // The fixture starts from an empty memory store, so emailLogin is not set during this loop.
    for (const QJsonValue &code : { QJsonValue("000002"), QJsonValue("000003"), QJsonValue(100) }) {
        peer.injectFault("FinanceAppAPI/a", PeerFault::sessionExpired(code));
        EXPECT_EQ(postAndWait("FinanceAppAPI/a").value("code"), code);
    }
    // Lets queued events run first; a logout that was only scheduled would otherwise be missed by
    // the counts below.
    testsupport::drainEvents();
    // The counters only ever go up, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(tradeClosed + quoteDisconnected + logoutEvents, 0);
    EXPECT_EQ(router->current(), "/main");

    // The configuration reply is never read as an envelope, whatever it holds.
    SharedPrefs::set("emailLogin", true);
    peer.route("GET", HttpLogInterceptor::servicesConfigPath, [](const PeerRequest &) {
        return PeerReply::raw(R"({"code":"000002"})", "application/json");
    });
    std::optional<QJsonValue> config;
    HttpManager::getInstance(peer.httpBaseUrl())
        ->getText(HttpLogInterceptor::servicesConfigPath, false, {},
                  [&](const QJsonValue &r) { config = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return config.has_value(); }));
    testsupport::drainEvents();
    // The callback gets the body as one string value, braces included, and not as a parsed object.
    EXPECT_EQ(config->toString(), R"({"code":"000002"})");
    EXPECT_EQ(logoutEvents, 0);
    EXPECT_TRUE(SharedPrefs::getBool("emailLogin", false));
}

} // namespace
