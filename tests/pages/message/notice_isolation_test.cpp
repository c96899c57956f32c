// A notice's body is shown without reaching anything: no local file is read, nothing is
// fetched (the peer's probe picture is never asked for), and only http and https links leave
// for the browser helper.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "common/color/qx_color_config.h"
#include "common/tool/theme_utils.h"
#include "message_fixture.h"
#include "pages/message/message_detail_page.h"
#include "pages/message/message_list_page.h"
#include "pages/message/message_page.h"
#include "pages/message/notice_text_browser.h"
#include "utils/common/app_tool.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "theme_support.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

// Replaces the system's link opener with a recorder, so that a test can tell exactly which
// addresses would have left the program and no browser starts.
class NoticeIsolationTest : public MessageFixture
{
protected:
    void SetUp() override
    {
        MessageFixture::SetUp();
        // Returning true reports the link as opened, which openLink passes on as success without a
        // toast. The last step of the link table test installs an opener that returns false to get
        // the other outcome.
        AppTool::setUrlOpener([this](const QUrl &url) {
            m_launched << url.toString();
            return true;
        });
        m_window.show();
    }
    void TearDown() override
    {
        // The opener is global and its lambda holds this fixture's pointer, so it has to be
        // removed before the fixture goes away.
        AppTool::setUrlOpener({});
        MessageFixture::TearDown();
    }

    // Clicks the link whose text is `text` in the view.
    static void clickLink(NoticeTextBrowser *view, const QString &text)
    {
        // The document search returns a cursor that selects the first match, so the text must not
        // occur earlier in the body. One character past the start of the match lies inside the
        // link, not on its edge. cursorRect answers in viewport coordinates, which is why the
        // click goes to the viewport and not to the view itself. A failed ASSERT leaves only this
        // helper; the calling test goes on.
        const QTextCursor found = view->document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor inside(view->document());
        inside.setPosition(found.selectionStart() + 1);
        const QPoint at = view->cursorRect(inside).center();
        ASSERT_FALSE(view->anchorAt(at).isEmpty()) << "a link under the pointer";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    QStringList m_launched;
};

TEST_F(NoticeIsolationTest, TheProbeNoticeReadsNoFileFetchesNothingAndOpensOnlyItsHttpLink)
{
    logIn(kDemo);
    MessagePage page(&m_window);
    page.resize(900, 600);
    page.show();
    // There is no main window in this test, so the event it would send for page 5 is fired by
    // hand; the page answers it by loading the list.
    eventbus().fire(EventPageViewChange { 5.0, false });
    listAnswered(1);
    const int probe = 3;
    // Confirms that the row at index 3 really is the probe notice, so that the checks below cannot
    // pass on some harmless body.
    ASSERT_EQ(page.logic()->state().messageList.at(probe).id, peer::kProbeNoticeId);
    const QString body = page.logic()->state().messageList.at(probe).noticeContent;
    // The body points at this peer's probe: a fetch would show in its records.
    ASSERT_TRUE(body.contains(m_peer.httpBaseUrl() + peer::kProbePath)) << body.toStdString();
    ASSERT_TRUE(body.contains("file:///etc/hostname"));

    page.logic()->openMessage(page.logic()->state().messageList.at(probe));
    MessageDetailPage *detail = page.detail();
    ASSERT_NE(detail, nullptr);
    NoticeTextBrowser *view = detail->content();
    view->grab(); // laid out and painted
    // A fetch would run asynchronously, so a count of zero right after painting would prove
    // little. The pause gives a request time to arrive at the peer.
    testsupport::pause(400);
    EXPECT_EQ(m_peer.requestCount(peer::kProbePath), 0);
    for (const QString &name :
         { QStringLiteral("file:///etc/hostname"), m_peer.httpBaseUrl() + peer::kProbePath }) {
        // Both names resolve to a 1x1 image held by the document. A picture taken from the disk or
        // the network would bring its own size.
        const QVariant shown = view->document()->resource(QTextDocument::ImageResource, QUrl(name));
        EXPECT_EQ(shown.value<QImage>().size(), QSize(1, 1)) << name.toStdString();
    }
    EXPECT_TRUE(view->toPlainText().contains("年终活动开始啦！"));

    // Earlier toasts are dropped because the next check compares the whole list, not just one
    // entry.
    m_toasts.clear();
    clickLink(view, "打开本地文件");
    drainEvents();
    EXPECT_TRUE(m_launched.isEmpty()) << m_launched.join(',').toStdString();
    EXPECT_EQ(m_toasts, QStringList { "公告中的本地文件链接不会打开" }) << "says why";
    EXPECT_TRUE(view->source().isEmpty()) << "the view did not follow the link";
    EXPECT_TRUE(view->toPlainText().contains("年终活动开始啦！"));

    clickLink(view, "查看活动详情");
    drainEvents();
    EXPECT_EQ(m_launched, QStringList { peer::kNoticeHttpLink });
    // The list was not cleared after the local link, so the single toast is still that one and the
    // opened link added none.
    EXPECT_EQ(m_toasts.size(), 1) << "an opened link says nothing";
    EXPECT_EQ(m_peer.requestCount(peer::kProbePath), 0);
}

TEST_F(NoticeIsolationTest, NoPictureIsLoadedWhateverItsName)
{
    // A real picture on disk, named every way a body can name it: none of it may show.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Pure red at 40x40 makes a leak visible in two ways: the pixels can be counted by exact
    // colour, and the size differs from the 1x1 image the view supplies.
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString path = dir.filePath("red.png");
    ASSERT_TRUE(red.save(path));
    const QString previous = QDir::currentPath();
    // The bare name red.png can only lead to the real file while the working directory is the
    // temporary one. The old directory comes back right after the grab, before any check that
    // could end the test early.
    QDir::setCurrent(dir.path());
    const QString html
        = QStringLiteral(
              "<p>pictures</p><img src=\"file://%1\" width=40 height=40><img src=\"%1\" width=40 "
              "height=40>"
              "<img src=\"red.png\" width=40 height=40><img src=\"qrc:/assets/images/my_logo.png\">"
              "<p style=\"background-image: url(%1)\">css</p>"
              "<link rel=\"stylesheet\" href=\"file://%1\">")
              .arg(path);
    MessageInfo info;
    info.id = 1;
    info.noticeName = "pictures";
    info.noticeContent = html;
    MessageDetailPage detail(info);
    detail.show();
    const QImage shot = detail.content()->viewport()->grab().toImage();
    QDir::setCurrent(previous);
    int redPixels = 0;
    // Each comparison adds 0 or 1. One picture drawn at its own size would give about 1,600 red
    // pixels, so even a partly visible one fails the check.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            redPixels += shot.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_EQ(redPixels, 0);
    for (const QString &name : { "file://" + path, path, QStringLiteral("red.png") }) {
        const QImage got = detail.content()
                               ->document()
                               ->resource(QTextDocument::ImageResource, QUrl(name))
                               .value<QImage>();
        EXPECT_EQ(got.size(), QSize(1, 1)) << name.toStdString();
    }
    // Asks the view directly for the style sheet the body links to. An invalid QVariant also
    // converts to an empty string, so either way no file content comes back.
    EXPECT_EQ(detail.content()
                  ->loadResource(QTextDocument::StyleSheetResource, QUrl("file://" + path))
                  .toString(),
              QString());
    EXPECT_TRUE(detail.content()->isReadOnly());
    // With both flags off, QTextBrowser neither follows a clicked link itself nor hands it to the
    // desktop; it only signals the click, which leaves the decision to openLink.
    EXPECT_FALSE(detail.content()->openLinks());
    EXPECT_FALSE(detail.content()->openExternalLinks());
}

TEST_F(NoticeIsolationTest, OnlyHttpAndHttpsLinksReachTheBrowserHelperAndOthersSayWhy)
{
    const QString local = QStringLiteral("公告中的本地文件链接不会打开");
    const QString webOnly = QStringLiteral("公告中只有网页链接（http 或 https）可以打开");
    struct Case
    {
        const char *url;
        bool opens;
        QString says;
    } const cases[] = {
        { "https://www.example.com/a", true, {} },
        { "http://www.example.com/b?c=1", true, {} },
        { "HTTPS://www.example.com/c", true, {} },
        { "file:///etc/hostname", false, local },
        { "FILE:///C:/notice.pdf", false, local },
        { "qrc:/assets/images/my_logo.png", false, webOnly },
        { "javascript:alert(1)", false, webOnly },
        { "mailto:a@example.com", false, webOnly },
        { "relative/page.html", false, webOnly },
        { "//www.example.com/x", false, webOnly },
        { "ftp://example.com/f", false, webOnly },
    };
    for (const Case &c : cases) {
        // Both records start empty for each address, so the counts belong to this row alone.
        m_launched.clear();
        m_toasts.clear();
        EXPECT_EQ(NoticeTextBrowser::openLink(QUrl(QString::fromLatin1(c.url))), c.opens) << c.url;
        EXPECT_EQ(m_launched.size(), c.opens ? 1 : 0) << c.url;
        EXPECT_EQ(m_toasts, c.says.isEmpty() ? QStringList() : QStringList { c.says }) << c.url;
    }

    // A web address the system cannot open says so too.
    AppTool::setUrlOpener([](const QUrl &) { return false; });
    m_toasts.clear();
    // The address passes the scheme check and reaches the opener, whose false becomes both the
    // return value and the toast.
    EXPECT_FALSE(NoticeTextBrowser::openLink(QUrl(QStringLiteral("https://www.example.com/a"))));
    EXPECT_EQ(m_toasts, QStringList { "无法打开此链接" });
}

TEST_F(NoticeIsolationTest, LinksTakeTheThemeColourAlsoAfterALiveSwitch)
{
    // The colour a link of the notice body is drawn in.
    const auto linkColour = [](NoticeTextBrowser *view) {
        // The cursor ends behind the match, and charFormat describes the character before it, here
        // the last one of the link.
        const QTextCursor found = view->document()->find(QStringLiteral("活动详情"));
        return found.charFormat().foreground().color();
    };
    // Shortens the wait before a theme change is applied. The setting is shared, so the end of the
    // test puts 250 back, along with the stored theme value 0.
    ThemeUtils::setUpdateDelay(1);
    for (const bool light : { false, true }) {
        SCOPED_TRACE(light ? "light" : "dark");
        SharedPrefs::set(PrefKeys::topicColor, light ? 1 : 2);
        ThemeUtils::applyStored();
        MessageInfo info;
        info.noticeContent
            = QStringLiteral("<p>请看<a href=\"https://example.com/a\">活动详情</a></p>");
        MessageDetailPage detail(info);
        detail.show();
        // The expected colour is taken from a newly built QxColorConfig at each check, so it
        // belongs to the theme in force at that moment.
        EXPECT_EQ(linkColour(detail.content()), QxColorConfig().color43);

        // Switched while the notice is open.
        EXPECT_TRUE(testsupport::switchThemeLive(!light));
        // The notice is the same open page as before the switch, so a colour fixed when the body
        // was loaded would fail here.
        EXPECT_EQ(linkColour(detail.content()), QxColorConfig().color43);
    }
    SharedPrefs::set(PrefKeys::topicColor, 0);
    ThemeUtils::applyStored();
    ThemeUtils::setUpdateDelay(250);
}

} // namespace
