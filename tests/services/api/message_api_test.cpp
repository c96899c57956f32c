// Version check and system notices against the test peer.
#include "endpoint_fixture.h"

#include "services/api/message_api.h"
#include "services/api/version_api.h"
#include "services/bean/version_result_data.h"

namespace {

using MessageApiTest = EndpointFixture;

// The order counts, because bodyKeys() is compared as a whole list. The version check sends
// exactly these five; the notice query puts its own keys in front of them.
const QStringList kMessageApiCommonKeys = { "marketNo", "versionNo", "token", "uid", "lang" };

TEST_F(MessageApiTest, VersionCheckHandsOverTheVersionObjectAndIsSilentOnFailure)
{
    EXPECT_EQ(VersionApi::getCurBuildVersion(), "20209");
    EXPECT_FALSE(VersionApi::getVersion().isEmpty());
    state().version = QJsonObject { { "hasNewVersion", "1" },
                                    { "versionName", "2.3.0" },
                                    { "forceUpdate", "1" },
                                    { "url", "http://127.0.0.1/update.zip" } };
    std::optional<QJsonValue> data;
    // The callback writes into a local by reference, so the test has to wait for the reply before
    // it leaves this scope.
    VersionApi::getVersionConfigure([&](const QJsonValue &d) { data = d; });
    EXPECT_FALSE(overlay->isLoading());
    ASSERT_TRUE(testsupport::waitUntil([&] { return data.has_value(); }));
    const auto version = VersionResultData::fromJson(data->toObject());
    ASSERT_TRUE(version);
    EXPECT_EQ(version->hasNewVersion, "1");
    EXPECT_EQ(version->forceUpdate, "1");
    // The object given to the peer above has no versionNo. The record is still read, and the
    // number comes out as 0.
    EXPECT_EQ(version->versionNo, 0);
    EXPECT_EQ(peer.lastRequest("FinanceAppAPI/version/queryAppVersion").bodyKeys(), kMessageApiCommonKeys);

    peer.injectFault("FinanceAppAPI/version/queryAppVersion", PeerFault::httpStatus(500));
    int calls = 0;
    VersionApi::getVersionConfigure([&](const QJsonValue &) { ++calls; });
    // The count is 2 because the successful check above is still among the recorded requests. No
    // failure callback is passed, so the peer's answer is the only event to wait for before
    // testing that nothing was called.
    waitForAnswers("FinanceAppAPI/version/queryAppVersion", 2);
    EXPECT_EQ(calls, 0);
}

TEST_F(MessageApiTest, NoticeListFiltersByStateAndMarkingReadOrDeletingChangesIt)
{
    logIn();
    // Turns the asynchronous query into a plain call that returns the ids of one page. A missing
    // reply fails the test but still yields an empty list through value_or. EXPECT is used because
    // a fatal ASSERT cannot stand in a lambda that returns a value.
    const auto list = [&](qint64 state) {
        std::optional<RespMessage> reply;
        MessageApi::getMessageList(
            { .start = 0, .size = 100, .state = state }, [&](const RespMessage &r) { reply = r; },
            nullptr);
        EXPECT_FALSE(overlay->isLoading());
        EXPECT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
        QList<qint64> ids;
        for (const MessageInfo &m : reply.value_or(RespMessage {}).data) {
            EXPECT_FALSE(m.isSelected);
            ids << m.id;
        }
        return ids;
    };
    // 150 notices, newest first from id 7; every third one read.
    const QList<qint64> all = list(0);
    // The page size caps the result: 150 notices exist and 100 come back. In a query, state 0
    // takes all notices, 1 the read ones and 2 the unread ones.
    ASSERT_EQ(all.size(), 100);
    EXPECT_EQ(all.mid(0, 3), QList<qint64>({ 7, 8, 9 }));
    // The ids run from 7 to 156 and the multiples of 3 are read. Unread therefore starts 7, 8, 10
    // and fills the page with 100, while read starts 9, 12 and holds the other 50.
    EXPECT_EQ(list(2).mid(0, 3), QList<qint64>({ 7, 8, 10 }));
    EXPECT_EQ(list(2).size(), 100);
    EXPECT_EQ(list(1).mid(0, 2), QList<qint64>({ 9, 12 }));
    EXPECT_EQ(list(1).size(), 50);
    EXPECT_EQ(peer.lastRequest("FinanceAppAPI/sysnotice/query").bodyKeys(),
              QStringList({ "start", "size", "state" }) + kMessageApiCommonKeys);

    std::optional<BaseResponse> updated;
    // One update can name several notices, as ids joined by commas in a single string.
    MessageApi::updateMessage(
        { .id = "7,8", .state = 1 }, [&](const BaseResponse &e) { updated = e; }, nullptr);
    // Unlike the list query, a change shows the loading overlay. This is tested before the wait,
    // while the reply is still outstanding.
    EXPECT_TRUE(overlay->isLoading());
    ASSERT_TRUE(testsupport::waitUntil([&] { return updated.has_value(); }));
    // The first 24 characters show that the ids travel as a quoted string and the state as a bare
    // number, and that the call's own fields precede the common ones, the first of which begins
    // with m.
    EXPECT_EQ(peer.lastRequest("FinanceAppAPI/sysnotice/update").body.left(24),
              R"({"id":"7,8","state":1,"m)");
    // With 7 and 8 now read and 9 read from the start, 10 is the first notice left unread.
    EXPECT_EQ(list(2).first(), 10);

    // Without the reset, the next wait would be satisfied at once by the reply to the previous
    // update.
    updated.reset();
    // State 2 in an update removes the notice, whereas in a query it selects the unread ones. That
    // is why 9 is missing even from the unfiltered list afterwards.
    MessageApi::updateMessage(
        { .id = "9", .state = 2 }, [&](const BaseResponse &e) { updated = e; }, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return updated.has_value(); }));
    EXPECT_EQ(list(0).mid(0, 3), QList<qint64>({ 7, 8, 10 }));

    std::optional<BaseResponse> refused;
    // The ids end at 156, so 999 matches no notice and the peer refuses. The success callback is
    // null here, and the refusal must arrive through the other one.
    MessageApi::updateMessage({ .id = "999", .state = 1 }, nullptr,
                              [&](const BaseResponse &e) { refused = e; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return refused.has_value(); }));
    EXPECT_EQ(refused->code, "1");
}

TEST_F(MessageApiTest, NoticeFailuresReachTheFailureCallbackAndUnreadableListsNothing)
{
    // This runs before logIn() on purpose: the missing session itself has to come back as a
    // failure with its own code.
    std::optional<BaseResponse> failure;
    MessageApi::getMessageList({ .start = 0, .size = 1, .state = 2 }, nullptr,
                               [&](const BaseResponse &e) { failure = e; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(failure->code, "000002") << "no session";

    logIn();
    const char *bodies[] = {
        R"({"code":"0","msg":"","data":[{"id":1,"noticeName":"a","noticeContent":"b","createtime":"c"}]})",
        R"({"code":"0","data":[]})",
    };
    // Both bodies carry the success code "0" but cannot be read as the expected record. The second
    // differs from a readable empty reply in having no msg.
    for (const char *body : bodies) {
        peer.route("POST", "FinanceAppAPI/sysnotice/query", [body](const PeerRequest &) {
            return PeerReply::raw(body, "application/json");
        });
        // Clears the query refused before login and the one from the previous pass, so that the
        // wait below is met only by this pass's request.
        peer.clearRequests();
        int successes = 0, failures = 0;
        MessageApi::getMessageList(
            { .start = 0, .size = 1, .state = 2 }, [&](const RespMessage &) { ++successes; },
            [&](const BaseResponse &) { ++failures; });
        waitForAnswers("FinanceAppAPI/sysnotice/query");
        // Nothing is listed; the failure road runs, as for any unreadable success.
        EXPECT_EQ(successes, 0) << body;
        EXPECT_EQ(failures, 1) << body;
    }
    peer.route("POST", "FinanceAppAPI/sysnotice/query", [](const PeerRequest &) {
        return PeerReply::raw(R"({"code":"0","msg":"","data":null})", "application/json");
    });
    // A null data field is accepted when the rest of the envelope is complete: the success
    // callback runs with an empty list. This is the counterpart to the two rejected bodies above.
    std::optional<RespMessage> empty;
    MessageApi::getMessageList(
        { .start = 0, .size = 1, .state = 2 }, [&](const RespMessage &r) { empty = r; }, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return empty.has_value(); }));
    EXPECT_TRUE(empty->data.isEmpty());
}

} // namespace
