// The message centre inside the main window: the title bar's message button shows page 5 with
// the peer's notices, and the red dot follows what the page changes.
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "message_fixture.h"
#include "pages/main/main_page.h"
#include "pages/main/window_buttons.h"
#include "pages/message/message_button_page.h"
#include "pages/message/message_choose_pop_page.h"
#include "pages/message/message_list_page.h"
#include "pages/message/message_page.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

using MessageWiringTest = MessageFixture;

TEST_F(MessageWiringTest, TitleBarButtonShowsTheNoticesAndTheDotFollowsThePage)
{
    logIn(kDemo);
    // The logic is set up before the registry takes ownership, and the pointer that put returns is
    // kept for reading and driving the state later. The four callbacks for dropping, closing and
    // reconnecting quotes and trading are replaced by empty ones, so they do nothing here.
    auto owned = std::make_unique<MainLogic>();
    owned->setSplashState(&m_store);
    owned->setSockets(recordingSockets());
    owned->sockets().disconnectQuotes = [] {};
    owned->sockets().closeTrading = [] {};
    owned->sockets().reconnectQuotes = [] {};
    owned->sockets().reconnectTrading = [] {};
    MainLogic *logic = kit::Registry::instance().put<MainLogic>(std::move(owned));
    MainPage page;
    // The window's own overlay hosts the pop-up, the dialogs and the toasts.
    m_overlay = std::make_unique<kit::Overlay>(&page);
    // This overlay is created by the test itself, so its toasts reach m_toasts only through a
    // connection made here; the check for 操作成功 depends on it.
    QObject::connect(m_overlay.get(), &kit::Overlay::toastShown,
                     [this](const QString &text) { m_toasts << text; });
    page.resize(1366, 720);
    page.show();
    // The dot comes up while the message page still has no rows, so it does not depend on the list
    // having been loaded.
    ASSERT_TRUE(waitUntil([&] { return logic->state().showMessageDot; }));
    drainEvents();
    auto *bar = page.findChild<WindowButtons *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->messageDotVisible());

    auto *messages = page.findChild<MessagePage *>();
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(messages->rows().isEmpty()) << "nothing is loaded before the page is shown";
    auto *button = page.findChild<QWidget *>(QStringLiteral("messageButton"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // The number rises by one with each load the test causes: first visit 1, filter 2, reload
    // after marking read 3, second visit 4.
    listAnswered(1);
    EXPECT_EQ(page.pageView()->currentIndex(), 5);
    EXPECT_TRUE(page.pageView()->currentWidget()->isAncestorOf(messages));
    EXPECT_TRUE(messages->isVisible());
    // Stops the test on a wrong count, because first() on the next line needs a non-empty list.
    ASSERT_EQ(messages->rows().size(), 100);
    EXPECT_EQ(messages->rows().first()->info().noticeName, "系统升级通知");

    // Unread only, all of them marked read through the toolbar: the dot goes.
    MessageButtonPage *toolbar = messages->toolbar();
    QWidget *box = toolbar->findChild<QWidget *>("filterBox");
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    drainEvents();
    ASSERT_NE(messages->popup(), nullptr);
    QTest::mouseClick(messages->popup(), Qt::LeftButton, {},
                      messages->popup()->itemRect(2).center());
    listAnswered(2);
    // The unread list is as long as the first one, and marking these rows read leaves nothing for
    // the next load.
    ASSERT_EQ(messages->rows().size(), 100);
    QWidget *all = toolbar->findChild<QWidget *>("selectAll");
    QTest::mouseClick(all, Qt::LeftButton, {}, all->rect().center());
    drainEvents();
    auto *markRead = toolbar->findChild<QPushButton *>("markReadButton");
    QTest::mouseClick(markRead, Qt::LeftButton, {}, markRead->rect().center());
    listAnswered(3);
    ASSERT_TRUE(waitUntil([&] { return !logic->state().showMessageDot; }));
    drainEvents();
    EXPECT_FALSE(bar->messageDotVisible());
    EXPECT_TRUE(messages->rows().isEmpty());
    EXPECT_TRUE(m_toasts.contains("操作成功"));

    // A notice made unread again on the server shows on the next visit, and the dot with it.
    stateA().userByEmail(kDemo)->readNotices.remove(8);
    // The line above changes only the peer's record. The event is what makes the client raise the
    // dot again, before any list is reloaded.
    eventbus().fire(EventMessageRefresh {});
    drainEvents();
    EXPECT_TRUE(bar->messageDotVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // Page 5 is still current at the first click, so the test goes to page 0 and back to make a
    // real new visit, which loads the list.
    logic->switchTap(0);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    listAnswered(4);
    ASSERT_EQ(messages->rows().size(), 1);
    EXPECT_EQ(messages->rows().first()->info().id, 8);
    page.close();
    // The page is a local and dies at the end of this body, while m_overlay belongs to the fixture
    // and lives longer. Resetting it here keeps the overlay from outliving the page it was built
    // on.
    m_overlay.reset();
}

} // namespace
