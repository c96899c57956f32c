// The message centre's controller against the test peer: loads on every show of page 5,
// filters, selection, bulk mark-read and delete, opening a notice, and the failures.
#include "message_fixture.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

// Only the id is set; the other fields keep the defaults of MessageInfo. It serves the tests that
// fill the list by hand instead of loading it from the peer.
MessageInfo notice(qint64 id)
{
    MessageInfo info;
    info.id = id;
    return info;
}

class MessageLogicTest : public MessageFixture
{
protected:
    // Creates the controller through the registry, so a test can also remove it there, and records
    // the id of each notice it asks to open. The connection has no receiver object, so it lasts
    // until the controller is destroyed.
    MessageLogic *startMessages()
    {
        MessageLogic *logic = kit::Registry::instance().put<MessageLogic>();
        QObject::connect(logic, &MessageLogic::detailRequested,
                         [this](const MessageInfo &info) { m_opened << info.id; });
        return logic;
    }
    // Logged in, main window controller running (the red dot), page 5 shown once.
    MessageLogic *shown()
    {
        // The order matters: the login comes first, because without it a show of the page asks for
        // nothing, and the controller has to exist before the page event is fired. On return one
        // list request has been made, so the next load in a test is number 2.
        logIn(kDemo);
        start();
        answered(kNotices);
        MessageLogic *logic = startMessages();
        showPage();
        listAnswered(1);
        return logic;
    }

    // Ids of the notices whose dialog was requested, in the order of the signals.
    QList<qint64> m_opened;
};

TEST_F(MessageLogicTest, EveryShowOfPageFiveLoadsTheFirstHundredAndOtherPagesDoNot)
{
    MessageLogic *logic = shown();
    const QJsonObject first = listRequests().at(0);
    // The key order is read from the body as sent, since a QJsonObject sorts its keys and would
    // give size, start, state.
    EXPECT_EQ(m_peer.lastRequest(kNotices).bodyKeys().mid(0, 3),
              QStringList({ "start", "size", "state" }));
    EXPECT_EQ(first.value("start").toInt(), 0);
    EXPECT_EQ(first.value("size").toInt(), 100);
    EXPECT_EQ(first.value("state").toInt(), 0);
    // 150 notices on the server, 100 rows, in the server's order, none selected.
    const auto &list = logic->state().messageList;
    // 100 rows starting at id 7 without a gap end at 7 + 99 = 106.
    ASSERT_EQ(list.size(), 100);
    EXPECT_EQ(list.first().id, 7);
    EXPECT_EQ(list.last().id, 106);
    EXPECT_TRUE(
        std::none_of(list.begin(), list.end(), [](const MessageInfo &m) { return m.isSelected; }));

    // A reselect of the page reloads, and clears the marks.
    logic->isAllSelect(true);
    // The "all" mark is a flag of its own beside the mark of each row, so both are checked after
    // the reload.
    showPage(true);
    listAnswered(2);
    EXPECT_FALSE(logic->state().isAll);
    EXPECT_FALSE(logic->state().messageList.first().isSelected);

    for (double page : { 0.0, 1.0, 2.0, 4.0 })
        eventbus().fire(EventPageViewChange { page, false });
    // A request that must not come cannot be waited for, so a fixed pause gives it time to arrive.
    // The two counted are the first show and the reselect.
    testsupport::pause(200);
    EXPECT_EQ(listRequests().size(), 2);
}

TEST_F(MessageLogicTest, WithoutSecuritiesLoginNothingIsAsked)
{
    // The main window's controller is not started here, so the red dot asks for nothing either and
    // the count for the whole notice route can be zero.
    logIn(kNobody);
    MessageLogic *logic = startMessages();
    // One row put in by hand shows that a show without login leaves the list alone; an empty list
    // could not tell.
    logic->state().messageList = { notice(1) };
    showPage();
    showPage(true);
    testsupport::pause(300);
    EXPECT_EQ(m_peer.requestCount(kNotices), 0);
    EXPECT_EQ(logic->state().messageList.size(), 1) << "the list stays";
    EXPECT_TRUE(m_toasts.isEmpty());
}

TEST_F(MessageLogicTest, FilterSendsItsStateAndTheCurrentOneSendsNothing)
{
    MessageLogic *logic = shown();
    int closed = 0;
    QObject::connect(logic, &MessageLogic::messageTypeClosed, [&] { ++closed; });
    struct Case
    {
        int index;
        int sentState;
        bool allRead;
    };
    // Starts at 1 for the load made by shown(); the three choices below raise it to 4.
    int requests = 1;
    // The order 2, 1, 0 makes each choice differ from the filter in force, which is 0 at the
    // start. Choosing the current one would send nothing and the wait for an answer would fail.
    for (const Case c : { Case { 2, 2, false }, Case { 1, 1, true }, Case { 0, 0, false } }) {
        logic->showMessageType();
        EXPECT_TRUE(logic->state().dropDown);
        logic->chooseMessageType(c.index);
        EXPECT_FALSE(logic->state().dropDown);
        listAnswered(++requests);
        EXPECT_EQ(listRequests().last().value("state").toInt(), c.sentState);
        EXPECT_EQ(logic->state().index, c.index);
        const auto &list = logic->state().messageList;
        // An empty list would pass both read counts below, as 0 equals 0.
        ASSERT_FALSE(list.isEmpty());
        const auto read = std::count_if(list.begin(), list.end(),
                                        [](const MessageInfo &m) { return m.isRead == 1; });
        if (c.index == 2) {
            EXPECT_EQ(read, 0);
        } else if (c.index == 1) {
            EXPECT_EQ(read, list.size());
        }
    }
    // One signal for each of the three choices.
    EXPECT_EQ(closed, 3);

    // The current filter again: the pop-up closes, the arrow points down, nothing is sent.
    logic->showMessageType();
    logic->chooseMessageType(0);
    testsupport::pause(200);
    EXPECT_FALSE(logic->state().dropDown);
    EXPECT_EQ(listRequests().size(), requests);
    // A tap outside closes it too.
    logic->showMessageType();
    logic->dismissMessageType();
    EXPECT_FALSE(logic->state().dropDown);
}

TEST_F(MessageLogicTest, OnlyTheNewestOfQuickLoadsApplies)
{
    MessageLogic *logic = shown();
    // "未读" is answered late, "已读" at once: the late reply must not win.
    m_peer.injectFault(kNotices, PeerFault::delay(500));
    logic->chooseMessageType(2);
    // The second choice waits until the unread request has reached the peer. That fixes the order:
    // unread is list request 2, read is number 3, and the delay belongs to the older one.
    waitUntil([&] { return listRequests().size() >= 2; });
    logic->chooseMessageType(1);
    listAnswered(3);
    // Both replies are in, the late one included.
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    drainEvents();
    const auto &list = logic->state().messageList;
    // The peer has 150 notices, 100 of them unread, so the read filter gives 50. The late unread
    // reply would have given 100.
    ASSERT_EQ(list.size(), 50);
    EXPECT_TRUE(
        std::all_of(list.begin(), list.end(), [](const MessageInfo &m) { return m.isRead == 1; }));
}

TEST_F(MessageLogicTest, DeletingRowsOneAndThreeSendsTheirIdsThenReloadsAndRecomputesTheDot)
{
    MessageLogic *logic = shown();
    // Only growth of this count is checked later, so the test does not depend on how often the dot
    // was asked for before.
    const int dotBefore = dotRequests();
    // Rows 0 and 2 hold the ids 7 and 9, as the list starts at 7 without a gap.
    logic->messageSingleSelect(0);
    logic->messageSingleSelect(2);
    EXPECT_EQ(logic->selectedIds(), "7,9");
    logic->updateMessage(2);
    // Checked before any waiting, so the loading display has to start within the call itself.
    EXPECT_TRUE(m_overlay->isLoading());
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kUpdate) == 1; }));
    const PeerRequest update = m_peer.lastRequest(kUpdate);
    // The 22 characters run up to the comma after the state. They fix the key order, the ids as
    // one string joined by commas, and the state as a number.
    EXPECT_EQ(update.body.left(22), R"({"id":"7,9","state":2,)");
    listAnswered(2);
    ASSERT_TRUE(waitUntil([&] { return dotRequests() > dotBefore; }));
    EXPECT_FALSE(m_overlay->isLoading());
    EXPECT_TRUE(m_toasts.contains("操作成功"));
    const QList<qint64> ids = idsOf(logic->state().messageList);
    // Ids 7 and 9 are gone and the rest moved up. The list still has 100 rows because 150 - 2 =
    // 148 notices are left to fill it.
    EXPECT_EQ(ids.mid(0, 3), QList<qint64>({ 8, 10, 11 }));
    EXPECT_EQ(ids.size(), 100);

    // Marking read: the unread filter then lacks them; the dot follows the last unread.
    logic->chooseMessageType(2);
    listAnswered(3);
    ASSERT_EQ(logic->state().messageList.size(), 99) << "100 unread less id 7";
    // The 99 unread notices fit into one load of 100, so selecting the loaded rows covers all
    // unread ones. After the mark-read none is left, which is why the filtered list is empty and
    // the dot must go out.
    logic->isAllSelect(true);
    logic->updateMessage(1);
    listAnswered(4);
    EXPECT_TRUE(logic->state().messageList.isEmpty());
    // The dot belongs to the main window's controller and changes after a request of its own, so
    // it is waited for rather than read at once.
    MainLogic *main = kit::Registry::instance().find<MainLogic>();
    ASSERT_TRUE(waitUntil([&] { return !main->state().showMessageDot; }));
}

TEST_F(MessageLogicTest, NothingSelectedSendsNothing)
{
    MessageLogic *logic = shown();
    // Mark-read (1) and delete (2) share the check for an empty selection, hence one toast each.
    for (int state : { 1, 2 })
        logic->updateMessage(state);
    drainEvents();
    EXPECT_EQ(m_toasts.count("请先选择一条消息"), 2);
    EXPECT_EQ(m_peer.requestCount(kUpdate), 0);
}

TEST_F(MessageLogicTest, SelectAllFollowsTheRowsAndTheRowsFollowIt)
{
    // No login and no page shown: selection is worked out on the local list without the server.
    MessageLogic *logic = startMessages();
    // An empty list: the mark turns on, there is nothing to send.
    logic->isAllSelect(true);
    EXPECT_TRUE(logic->state().isAll);
    logic->updateMessage(1);
    drainEvents();
    EXPECT_EQ(m_toasts, QStringList { "请先选择一条消息" });
    logic->messageSingleSelect(0); // nothing to toggle
    EXPECT_TRUE(logic->state().isAll);

    // The mark is still on from the empty list and has to be cleared, or the first check in the
    // loop would fail.
    logic->isAllSelect(false);
    logic->state().messageList = { notice(1), notice(2), notice(3) };
    for (int i = 0; i < 3; ++i) {
        // Read before the row is toggled: the mark must stay off with none, one and two of the
        // three rows selected, and turns on with the third.
        EXPECT_FALSE(logic->state().isAll) << i;
        logic->messageSingleSelect(i);
    }
    EXPECT_TRUE(logic->state().isAll) << "the last row selected by hand";
    // A second call on the same row takes its selection back, leaving ids 1 and 3.
    logic->messageSingleSelect(1);
    EXPECT_FALSE(logic->state().isAll) << "one row unselected";
    EXPECT_EQ(logic->selectedIds(), "1,3");
    logic->isAllSelect(true);
    EXPECT_EQ(logic->selectedIds(), "1,2,3");
    logic->isAllSelect(false);
    EXPECT_EQ(logic->selectedIds(), "");
    logic->messageSingleSelect(7); // out of range: nothing
    EXPECT_EQ(logic->selectedIds(), "");
}

TEST_F(MessageLogicTest, OpeningAReadNoticeStillMarksItReadAndOpensAtOnce)
{
    MessageLogic *logic = shown();
    // A copy, because the reload that follows the mark-read replaces the list.
    const MessageInfo read = logic->state().messageList.at(2);
    ASSERT_EQ(read.id, 9);
    ASSERT_EQ(read.isRead, 1);
    const int dotBefore = dotRequests();
    logic->openMessage(read);
    // Nothing has run the event loop since the call, so the signal must have come from within
    // openMessage.
    EXPECT_EQ(m_opened, QList<qint64> { 9 }) << "the dialog does not wait for the server";
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kUpdate) == 1; }));
    EXPECT_EQ(m_peer.lastRequest(kUpdate).body.left(20), R"({"id":"9","state":1,)");
    listAnswered(2);
    ASSERT_TRUE(waitUntil([&] { return dotRequests() > dotBefore; }));
    // Success is silent here, unlike the bulk actions, which show "操作成功".
    EXPECT_TRUE(m_toasts.isEmpty()) << m_toasts.join('|').toStdString();
}

TEST_F(MessageLogicTest, FailuresToastTheServerMessageAndKeepTheSelection)
{
    MessageLogic *logic = shown();
    logic->messageSingleSelect(1);
    const QList<qint64> before = idsOf(logic->state().messageList);

    m_peer.injectFault(kUpdate, PeerFault::errorEnvelope("1", "公告服务维护中"));
    logic->updateMessage(2);
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains("公告服务维护中"); }));
    EXPECT_FALSE(m_overlay->isLoading());
    EXPECT_TRUE(logic->state().messageList.at(1).isSelected);
    testsupport::pause(200);
    // The one request is the load made by shown(); a failed update must not trigger another.
    EXPECT_EQ(listRequests().size(), 1) << "no reload";

    // A transport failure shows the error text.
    m_peer.injectFault(kUpdate, PeerFault::httpStatus(500));
    logic->updateMessage(1);
    ASSERT_TRUE(waitUntil([&] { return m_toasts.size() >= 2; }));
    EXPECT_TRUE(logic->state().messageList.at(1).isSelected);

    // The mark-read of an opened notice fails: the dialog is open anyway.
    m_toasts.clear();
    m_peer.injectFault(kUpdate, PeerFault::errorEnvelope("1", "标记失败"));
    logic->openMessage(logic->state().messageList.at(0));
    EXPECT_EQ(m_opened.size(), 1);
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains("标记失败"); }));

    // A refused list load keeps the list and the marks.
    m_peer.injectFault(kNotices, PeerFault::errorEnvelope("1", "列表暂不可用"));
    // A reselect that succeeds clears the marks. Row 1 staying selected therefore shows that they
    // are dropped with a good reply, not when the request is sent.
    showPage(true);
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains("列表暂不可用"); }));
    EXPECT_EQ(idsOf(logic->state().messageList), before);
    EXPECT_TRUE(logic->state().messageList.at(1).isSelected);
}

TEST_F(MessageLogicTest, ClosingCancelsThePageSubscription)
{
    // The login is needed for the result to mean something: without it no list would be asked for,
    // subscription or not.
    logIn(kDemo);
    startMessages();
    kit::Registry::instance().remove<MessageLogic>();
    // Lets anything the removal has posted run before the event is fired.
    drainEvents();
    showPage();
    testsupport::pause(250);
    EXPECT_TRUE(listRequests().isEmpty());
}

} // namespace
