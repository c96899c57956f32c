// The message centre's views offscreen against the test peer: rows, selection by the check
// image and title, opening by any other part of a row, the filter pop-up, the toolbar, and the
// texts in either language and theme.
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "message_fixture.h"
#include "pages/message/message_button_page.h"
#include "pages/message/message_choose_pop_page.h"
#include "pages/message/message_detail_page.h"
#include "pages/message/message_list_page.h"
#include "pages/message/message_page.h"
#include "pages/message/notice_text_browser.h"
#include "utils/translation/messages.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

class MessagePageTest : public MessageFixture
{
protected:
    // Puts up the window and a page with its first 100 rows. The page exists before the event is
    // fired, so its controller can hear it. A failed ASSERT in SetUp makes gtest skip the test
    // body, so the tests may rely on the 100 rows.
    void SetUp() override
    {
        MessageFixture::SetUp();
        // The Chinese tables, whichever test ran before in this process (or none).
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        logIn(kDemo);
        start();
        answered(kNotices);
        m_page = new MessagePage(&m_window);
        m_page->resize(900, 600);
        // Qt reports a widget as visible only when its ancestors are shown too, and the tests
        // check isVisible() on labels of the page.
        m_window.show();
        m_page->show();
        showPage();
        listAnswered(1);
        ASSERT_EQ(m_page->rows().size(), 100);
    }
    void TearDown() override
    {
        // The language is shared by the whole process, so a test that switched to English must not
        // leave it to the next one.
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        // The page goes before the base class takes down the session it uses. Deleting a child
        // takes it off its parent's list, so the window does not delete it again.
        delete m_page;
        MessageFixture::TearDown();
    }

    // Searches the whole tree below `in`. Names such as "title" occur in each row, so pass the row
    // itself and not the page to get the right label. A missing name is reported as a failure with
    // that name.
    template <class T> T *child(QWidget *in, const char *name)
    {
        auto *found = in->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Clicks the middle of `w` as a user would.
    static void tap(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    // Scrolls row `i` into view so that it can be clicked.
    MessageListPage *row(int i)
    {
        // Looked up anew on each call, so the widget belongs to the list as it is now. Tests call
        // row() again after a change instead of keeping the pointer.
        MessageListPage *r = m_page->rows().at(i);
        m_page->findChild<QScrollArea *>("messageScroll")->ensureWidgetVisible(r, 0, 0);
        // Lets the scrolling and layout take effect before the caller clicks.
        drainEvents();
        return r;
    }
    // Compares images by the path the label keeps as a property, not by pixels.
    QString checkImageOf(QWidget *w, const char *name)
    {
        return child<QLabel>(w, name)->property("imagePath").toString();
    }

    // Created in SetUp and deleted in TearDown for each test.
    MessagePage *m_page = nullptr;
};

TEST_F(MessagePageTest, RowsShowTitleTagPreviewAndTime)
{
    MessageListPage *first = row(0);
    EXPECT_EQ(child<QLabel>(first, "title")->text(), "系统升级通知");
    EXPECT_EQ(child<QLabel>(first, "readTag")->text(), "未读");
    // The preview is plain text: the ampersand stands as a character and the non-breaking space
    // stays U+00A0, so a comparison with an ordinary space would fail.
    EXPECT_EQ(
        first->previewText(),
        "本周六 22:00 至次日 06:00 系统升级\u00A0&维护，期间暂停服务。如有疑问，请联系客服。");
    EXPECT_EQ(child<QLabel>(first, "time")->text(), "2026-12-10 09:00:00");
    EXPECT_EQ(child<QLabel>(row(2), "readTag")->text(), "已读");
    EXPECT_EQ(row(2)->previewText(), "投资有风险，入市需谨慎。过往表现不代表将来业绩。")
        << "no comment, no script text";
    // At most two lines of preview.
    for (MessageListPage *r : m_page->rows())
        EXPECT_LE(child<QLabel>(r, "preview")->text().count('\n'), 1);
    // The label for an empty list exists all the time and is merely hidden while there are rows.
    EXPECT_EQ(child<QLabel>(m_page, "emptyText")->isVisible(), false);
}

TEST_F(MessagePageTest, CheckImageAndTitleSelectAnyOtherPartOpens)
{
    MessageLogic *logic = m_page->logic();
    int opened = 0;
    QObject::connect(logic, &MessageLogic::detailRequested, [&] { ++opened; });
    // Row 2 holds a notice that is already read; opening it below still sends a mark-read.
    MessageListPage *third = row(2);
    EXPECT_TRUE(checkImageOf(third, "checkImage").endsWith("message_normal.png"));
    tap(child<QLabel>(third, "title"));
    drainEvents();
    EXPECT_TRUE(logic->state().messageList.at(2).isSelected);
    EXPECT_EQ(checkImageOf(row(2), "checkImage"), "assets/images/message_select.png");
    // The image toggles the same mark as the title, so this second tap takes the selection back.
    tap(child<QLabel>(row(2), "checkImage"));
    drainEvents();
    EXPECT_FALSE(logic->state().messageList.at(2).isSelected);
    // Neither tap may open the notice or send anything; selecting stays local until a toolbar
    // button is used.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(m_peer.requestCount(kUpdate), 0);

    // The time line opens: mark-read sent, the dialog is there at once.
    tap(child<QLabel>(row(2), "time"));
    // Counted right after the click with no wait, so the dialog cannot depend on the server's
    // answer.
    EXPECT_EQ(opened, 1);
    ASSERT_NE(m_page->detail(), nullptr);
    EXPECT_EQ(m_overlay->topDialog(), m_page->detail());
    EXPECT_EQ(m_page->detail()->size(), QSize(732, 700));
    EXPECT_EQ(child<QLabel>(m_page->detail(), "noticeName")->text(), "风险提示");
    EXPECT_EQ(child<QLabel>(m_page->detail(), "createtime")->text(),
              "发布时间：2026-12-09 08:00:00");
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kUpdate) == 1; }));
    // The tag and the preview open too.
    m_overlay->closeAll();
    tap(child<QLabel>(row(4), "readTag"));
    tap(child<QLabel>(row(5), "preview"));
    // One from the time line, one from the tag of row 4 and one from the preview of row 5.
    EXPECT_EQ(opened, 3);
}

TEST_F(MessagePageTest, ToolbarSelectsAllAndSendsTheSelection)
{
    MessageButtonPage *bar = m_page->toolbar();
    EXPECT_EQ(bar->height(), 46);
    EXPECT_EQ(child<QLabel>(bar, "selectAllText")->text(), "全选");
    EXPECT_TRUE(checkImageOf(bar, "selectAllImage").endsWith("message_normal.png"));
    auto *markRead = child<QPushButton>(bar, "markReadButton");
    auto *remove = child<QPushButton>(bar, "deleteButton");
    EXPECT_EQ(markRead->text(), "标记为已读");
    EXPECT_EQ(markRead->size(), QSize(100, 26));
    EXPECT_EQ(remove->text(), "删除");
    EXPECT_EQ(remove->size(), QSize(80, 26));

    // Nothing is selected yet, so the button leads to the hint and not to a request.
    tap(remove);
    drainEvents();
    EXPECT_EQ(m_toasts.last(), "请先选择一条消息");

    // The tap goes to the box around image and text, not to the image alone.
    tap(child<QWidget>(bar, "selectAll"));
    drainEvents();
    EXPECT_EQ(checkImageOf(bar, "selectAllImage"), "assets/images/message_select.png");
    const QList<MessageListPage *> rows = m_page->rows();
    // The mark must have reached the row widgets as well, not just the toolbar's own image.
    EXPECT_TRUE(std::all_of(rows.begin(), rows.end(),
                            [](MessageListPage *r) { return r->info().isSelected; }));
    tap(markRead);
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kUpdate) == 1; }));
    const QJsonObject sent = m_peer.lastRequest(kUpdate).json;
    EXPECT_EQ(sent.value("state").toInt(), 1);
    // The selection covers the 100 loaded rows, not the 150 notices on the server.
    EXPECT_EQ(sent.value("id").toString().split(',').size(), 100);
    listAnswered(2);
    EXPECT_TRUE(m_toasts.contains("操作成功"));
    // The reload after the update clears the "all" mark, and the toolbar must follow.
    EXPECT_TRUE(checkImageOf(bar, "selectAllImage").endsWith("message_normal.png"));
}

TEST_F(MessagePageTest, FilterPopUpOpensUnderItsBoxAndClosesEitherWay)
{
    MessageButtonPage *bar = m_page->toolbar();
    QWidget *box = child<QWidget>(bar, "filterBox");
    EXPECT_EQ(box->size(), QSize(100, 26));
    EXPECT_EQ(child<QLabel>(box, "filterText")->text(), "全部");
    // Kept for comparison, so the later checks need no file name for either direction of the
    // arrow.
    const QString down = checkImageOf(bar, "filterArrow");

    tap(box);
    drainEvents();
    MessageChoosePopPage *popup = m_page->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(PopToastManager::instance()->isShowing());
    EXPECT_EQ(popup->size(), QSize(100, 90));
    // Both corners are mapped into the window, since box and pop-up have different parents and
    // their own positions could not be compared.
    const QPoint boxAt = box->mapTo(&m_window, QPoint(0, 0));
    const QPoint popupAt = popup->mapTo(&m_window, QPoint(0, 0));
    EXPECT_EQ(popupAt.x(), boxAt.x());
    // With a height of 26, a box at y = 10 covers 10 to 35, so the pop-up has to start at 36 or
    // lower down.
    EXPECT_GT(popupAt.y(), boxAt.y() + box->height() - 1) << "under the box";
    EXPECT_TRUE(m_page->logic()->state().dropDown);
    EXPECT_NE(checkImageOf(bar, "filterArrow"), down) << "the arrow points up";
    EXPECT_EQ(popup->index(), 0);

    // "未读": state 2, the pop-up goes, the label follows.
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->itemRect(2).center());
    // The choice makes list request 2, after the one from SetUp. Once it is answered the pop-up
    // must be gone and the label changed.
    listAnswered(2);
    EXPECT_EQ(listRequests().last().value("state").toInt(), 2);
    EXPECT_FALSE(PopToastManager::instance()->isShowing());
    EXPECT_FALSE(m_page->logic()->state().dropDown);
    EXPECT_EQ(checkImageOf(bar, "filterArrow"), down);
    EXPECT_EQ(child<QLabel>(box, "filterText")->text(), "未读");

    // A tap outside closes it without a request.
    tap(box);
    drainEvents();
    ASSERT_TRUE(PopToastManager::instance()->isShowing());
    QWidget *layer = PopToastManager::instance()->currentLayer();
    // A point 5 pixels from the layer's lower left corner, away from the pop-up that hangs under
    // the toolbar's box.
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, layer->height() - 5));
    drainEvents();
    EXPECT_FALSE(PopToastManager::instance()->isShowing());
    EXPECT_FALSE(m_page->logic()->state().dropDown);
    EXPECT_EQ(checkImageOf(bar, "filterArrow"), down);
    testsupport::pause(150);
    // Still the load from SetUp and the one for "未读"; closing without a choice adds none.
    EXPECT_EQ(listRequests().size(), 2);
}

TEST_F(MessagePageTest, TextsFollowTheLanguage)
{
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    // The views already exist with Chinese texts, and this event tells them to set their texts
    // again from the new tables.
    eventbus().fire(EventLanguage {});
    drainEvents();
    MessageButtonPage *bar = m_page->toolbar();
    EXPECT_EQ(child<QLabel>(bar, "selectAllText")->text(), "Check all");
    EXPECT_EQ(child<QPushButton>(bar, "markReadButton")->text(), "Mark as read");
    EXPECT_EQ(child<QPushButton>(bar, "deleteButton")->text(), "Delete");
    EXPECT_EQ(child<QLabel>(bar, "filterText")->text(), "All");
    EXPECT_EQ(child<QLabel>(row(0), "readTag")->text(), "Unread");
    EXPECT_EQ(child<QLabel>(row(2), "readTag")->text(), "Readed");
    // Opened after the switch, so it takes its texts from the English tables from the start.
    auto *detail = MessageDetailPage::open(m_page->logic()->state().messageList.at(0));
    EXPECT_EQ(child<QLabel>(detail, "createtime")->text(), "Release time：2026-12-10 09:00:00");
}

TEST_F(MessagePageTest, AnEmptyListShowsNoData)
{
    m_page->logic()->state().messageList.clear();
    // The list was changed directly in the state, which the views do not notice; update() makes
    // them rebuild from it.
    m_page->logic()->update();
    drainEvents();
    EXPECT_TRUE(m_page->rows().isEmpty());
    EXPECT_EQ(child<QLabel>(m_page, "emptyText")->text(), "暂无数据");
    EXPECT_TRUE(child<QLabel>(m_page, "emptyText")->isVisible());
}

} // namespace
