// The login window's pages as widgets: the window size, the step pages, typing into the
// fields, the mode switch, the code button's countdown, the trade-account page's box and the
// quick-login page; each page is also rendered to a picture under the build folder.
#include "caption_fit.h"
#include "login_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "common/config/deployment_settings.h"
#include "pages/login/forget_login_pwd_page.h"
#include "pages/login/forget_trade_pwd_page.h"
#include "pages/login/login_button.h"
#include "pages/login/login_email_captcha.h"
#include "pages/login/login_page.h"
#include "pages/login/qx_account_login_page.h"
#include "pages/login/qx_email_login_page.h"
#include "pages/login/qx_email_quick_login_page.h"
#include "pages/login/qx_login_image_captcha.h"
#include "pages/login/qx_login_text_field.h"
#include "utils/common/app_tool.h"
#include "utils/translation/messages.h"
#include "widgets/qx_click_image_top_title_btn.h"

namespace {

// Fixture for driving the login window against a test peer. open() builds the page, step() hands
// out the current step's widget, and tests either act on the widgets with clicks and keys or write
// the logic's state and call update(). State step 2 brings the trade-account page, 3 the
// quick-login page and 0 no page at all. Changes reach the widgets through the event loop, so
// events are drained before a result is read.
class LoginPageTest : public LoginFixture
{
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        // With a 5 ms tick the sixty-step countdown ends in about 0.3 seconds instead of a minute.
        // The setting is static and outlives the test, so TearDown puts 1000 ms back.
        QxEmailLoginPage::setCodeTickMs(5);
    }
    void TearDown() override
    {
        // The page goes before the base fixture takes down what the page works with. A null
        // pointer is fine here, as after a test that deleted its page itself.
        delete m_page;
        QxEmailLoginPage::setCodeTickMs(1000);
        LoginFixture::TearDown();
    }

    // Overwrites m_page without deleting an earlier page, so a test that opens a second window
    // must delete the first one before calling this again.
    LoginPage *open()
    {
        m_page = new LoginPage;
        m_page->show();
        testsupport::drainEvents();
        return m_page;
    }
    // Drains events first, so a step change just made is already on screen. The cast gives null
    // both when there is no step page and when it is of another type, which lets tests use it to
    // check which page is shown. Needs open() to have run.
    template <class T> T *step() const
    {
        testsupport::drainEvents();
        return qobject_cast<T *>(m_page->stepPage());
    }
    // The trade-account step's "forgot password" dialog, opened by its link; null when the step
    // or the dialog does not come.
    QWidget *openForgetTradeDialog() const
    {
        // Writing the step straight into the state reaches the trade-account page without a login
        // request; update() then makes the window follow.
        m_page->logic()->state().step = 2;
        m_page->logic()->update();
        auto *account = step<QxAccountLoginPage>();
        if (!account)
            return nullptr;
        QTest::mouseClick(account->forgetLink(), Qt::LeftButton);
        testsupport::drainEvents();
        // Null as well when some other kind of dialog is on top.
        return qobject_cast<ForgetTradePwdPage *>(m_overlay->topDialog());
    }
    // Pictures of the pages for a person to look at, only when a folder is named.
    static void save(QWidget *widget, const QString &name)
    {
        // With the variable unset the tests run the same and write nothing. With it set to /tmp/g,
        // the name "en_step2" ends up as /tmp/g/en_step2.png.
        const QString folder = qEnvironmentVariable("QUORVEX_GALLERY_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        widget->grab().save(folder + "/" + name + ".png");
    }
    // Every field of `page` shows its hint whole: the edit's text room holds it.
    static void expectHintsWhole(QWidget *page)
    {
        for (auto *field : page->findChildren<QxLoginTextField *>()) {
            // isVisibleTo() asks whether the field would show along with the page, so fields
            // hidden by the current mode are left out even if the window itself is not on screen.
            if (!field->isVisibleTo(page))
                continue;
            QLineEdit *edit = field->edit();
            const QMargins margins = edit->textMargins();
            // The width left for text once the margins, which make way for icons, are taken off.
            // An edit 200 wide with margins of 10 and 30 leaves 156, so a hint 156 wide passes and
            // one of 157 fails.
            const int room = edit->width() - margins.left() - margins.right() - 4;
            EXPECT_GE(room, QxLoginTextField::hintAdvance(edit->placeholderText()))
                << field->objectName().toStdString() << ": "
                << edit->placeholderText().toStdString();
            // The geometry is in the parent's coordinates, and right() is left plus width minus
            // one: a field filling a parent 320 wide gives 319.
            EXPECT_LE(field->geometry().right(), field->parentWidget()->width());
        }
    }
    // Sends real key events one at a time, so each character passes the field's own input checks,
    // and text is added at the cursor. Tests that only need a value in the field call setText()
    // instead.
    static void type(QxLoginTextField *field, const QString &text)
    {
        field->edit()->setFocus();
        QTest::keyClicks(field->edit(), text);
    }

    // Owned by the test and deleted in TearDown; must be null again after a deletion elsewhere, or
    // it would be deleted twice.
    LoginPage *m_page = nullptr;
};

TEST_F(LoginPageTest, WindowIs620By421AlsoAsMinimumAndShowsTheStepPage)
{
    // A size far from the expected one comes first, so the check below proves that onReady() sets
    // the window size and not that it happened to fit.
    open()->resize(1200, 800);
    LoginLogic *logic = m_page->logic();
    logic->onReady();
    EXPECT_EQ(m_page->window()->size(), QSize(620, 421));
    EXPECT_EQ(m_page->window()->minimumSize(), QSize(620, 421));
    ASSERT_NE(step<QxEmailLoginPage>(), nullptr);

    logic->state().step = 3;
    logic->update({ QStringLiteral("step") });
    ASSERT_NE(step<QxEmailQuickLoginPage>(), nullptr);
    // Step 0 has no page, so stepPage() must become null rather than keep the quick-login page
    // from before.
    logic->state().step = 0;
    logic->update({ QStringLiteral("step") });
    testsupport::drainEvents();
    EXPECT_EQ(m_page->stepPage(), nullptr);
}

TEST_F(LoginPageTest, EnglishPagesFitTheWindowWithWholeHintsAndKeepTheirPlaceOnASwitch)
{
    // Set before open(), so the pages are built and measured with the English texts from the
    // start.
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    open()->logic()->onReady();
    testsupport::drainEvents();
    ASSERT_EQ(m_page->window()->size(), QSize(620, 421));
    auto *picture = m_page->findChild<QWidget *>("loginPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 260) << "the @2x picture at its logical size";
    auto *page = step<QxEmailLoginPage>();
    ASSERT_NE(page, nullptr);
    auto *scroll = page->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // Maps a widget's corner into page coordinates, which makes positions comparable between
    // widgets with different parents.
    const auto where = [&](QWidget *w) { return w->mapTo(page, QPoint(0, 0)); };
    const auto *forget = page->findChild<QxClickImageTopTitleBtn *>("forgetPasswordButton");
    EXPECT_GE(forget->height(), 24 + 5 + 12) << "24-pixel icons over the titles";

    QList<QPoint> places;
    // The first pass sees the code mode and the second the password mode, because
    // changeLoginType() at the end of each pass flips it.
    for (int mode = 1; mode <= 2; ++mode) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        expectHintsWhole(page);
        page->emailField()->edit()->setFocus();
        testsupport::drainEvents();
        expectHintsWhole(page); // with the clear icon shown
        const QList<QPoint> now { where(page->emailField()), where(page->captchaField()),
                                  where(page->loginButton()), where(page->bottomRow()) };
        // The first pass has nothing to compare with; the second must find the fields, the button
        // and the bottom row exactly where the first left them.
        if (!places.isEmpty()) {
            EXPECT_EQ(now, places) << "the form does not move on a mode switch";
        }
        places = now;
        EXPECT_EQ(page->loginButton()->width(), page->emailField()->width())
            << "the button lines up with the widened fields";
        // The bottom edge of the last row lies inside the viewport, so the whole form is seen
        // without scrolling.
        EXPECT_LE(where(page->bottomRow()).y() + page->bottomRow()->height(),
                  scroll->viewport()->height());
        // The three icons stand on one line, whether their titles wrap ("Forgot Password") or
        // not ("Code Login").
        QList<double> iconTops;
        for (const auto *button : page->bottomRow()->findChildren<QxClickImageTopTitleBtn *>())
            iconTops << button->mapTo(page, button->imageRect().topLeft()).y();
        ASSERT_EQ(iconTops.size(), 3);
        // Counts how many icons share the first one's top. Tops of 300, 300 and 300 give 3; 300,
        // 300 and 312 give 2 and fail.
        EXPECT_EQ(iconTops.count(iconTops.first()), 3) << iconTops.first() << iconTops.last();
        save(m_page, QStringLiteral("en_step1_mode%1").arg(mode));
        m_page->logic()->changeLoginType();
        testsupport::drainEvents();
    }

    m_page->logic()->state().step = 2;
    m_page->logic()->update({ QStringLiteral("step") });
    auto *account = step<QxAccountLoginPage>();
    ASSERT_NE(account, nullptr);
    expectHintsWhole(account);
    EXPECT_EQ(account->loginButton()->width(), account->captchaField()->width());
    // The point at the button's full height is its bottom edge, which must not fall below the
    // page.
    EXPECT_LE(
        account->loginButton()->mapTo(account, QPoint(0, account->loginButton()->height())).y(),
        account->height());
    save(m_page, QStringLiteral("en_step2"));
    // Messages is one shared instance, so the locale is put back; English could otherwise carry
    // over into later tests.
    Messages::instance()->setLocale(QString());
}

TEST_F(LoginPageTest, EmailPageEnablesLoginOnlyWithThreeFilledFieldsAndRefusesSpaces)
{
    open();
    auto *page = step<QxEmailLoginPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->loginButton()->isEnabled());
    // The space is refused as a single key and the typing goes on, so the remaining characters
    // still arrive and join up as one address.
    type(page->emailField(), QStringLiteral("demo @quorvex.test"));
    EXPECT_EQ(page->emailField()->edit()->text(), "demo@quorvex.test");
    EXPECT_EQ(m_page->logic()->state().emailController->text(), "demo@quorvex.test");
    type(page->secondField(), QStringLiteral("246810"));
    // Two of the three fields are filled here, which must not be enough.
    EXPECT_FALSE(page->loginButton()->isEnabled());
    type(page->captchaField(), QStringLiteral("ab cd"));
    EXPECT_EQ(page->captchaField()->edit()->text(), "abcd");
    testsupport::drainEvents();
    EXPECT_TRUE(page->loginButton()->isEnabled());
    // Pasting a text with white space is refused as a whole.
    page->captchaField()->edit()->clear();
    // insert() validates the resulting text in one go, so a single space rejects all of it. Typing
    // "ab cd" above lost just the space, since each key was checked alone.
    page->captchaField()->edit()->insert(QStringLiteral("a b"));
    EXPECT_EQ(page->captchaField()->edit()->text(), "");
    testsupport::drainEvents();
    EXPECT_FALSE(page->loginButton()->isEnabled());
    save(m_page, QStringLiteral("step1_code"));
}

TEST_F(LoginPageTest, ClearIconShowsOnlyWhileFocusedAndEmptiesTheField)
{
    // The icon depends on keyboard focus, so the fixture's window is shown before the page is
    // opened.
    m_window.show();
    open();
    auto *page = step<QxEmailLoginPage>();
    // Set without focus: a filled field alone must not bring up the clear icon.
    page->emailField()->edit()->setText(QStringLiteral("100200"));
    EXPECT_TRUE(page->emailField()->trailingImage().isEmpty());
    page->emailField()->edit()->setFocus();
    EXPECT_EQ(page->emailField()->trailingImage(), "assets/images/input_icon_close.png");
    // The picture is drawn, not the glyph the field falls back to without one.
    EXPECT_FALSE(page->emailField()->trailingIcon()->icon().isNull());
    EXPECT_TRUE(page->emailField()->trailingIcon()->text().isEmpty());
    page->emailField()->trailingIcon()->click();
    EXPECT_EQ(page->emailField()->edit()->text(), "");
    // Losing the focus with a text without "@" marks the field in code mode.
    page->emailField()->edit()->setText(QStringLiteral("100200"));
    // Moving the focus to another field is what triggers the check of the address; the text alone
    // does not mark it while the user is still in the field.
    page->captchaField()->edit()->setFocus();
    testsupport::drainEvents();
    EXPECT_TRUE(m_page->logic()->state().emailError);
    EXPECT_TRUE(page->emailField()->trailingImage().isEmpty());
}

TEST_F(LoginPageTest, ModeSwitchChangesTheSecondFieldTheRememberRowAndTheNote)
{
    open();
    auto *page = step<QxEmailLoginPage>();
    // The code button belongs to the second field in code mode; codeButton() gives null in
    // password mode, as checked after the switch.
    EXPECT_NE(page->codeButton(), nullptr);
    EXPECT_FALSE(page->rememberBox()->isVisibleTo(page));
    EXPECT_TRUE(page->note()->isVisibleTo(page));
    // The button names the mode it leads to, not the present one: password login while in code
    // mode, code login while in password mode.
    EXPECT_EQ(page->changeLoginButton()->title(), "密码登录");

    m_page->logic()->changeLoginType();
    testsupport::drainEvents();
    EXPECT_EQ(page->codeButton(), nullptr);
    EXPECT_TRUE(page->rememberBox()->isVisibleTo(page));
    EXPECT_FALSE(page->note()->isVisibleTo(page));
    EXPECT_EQ(page->changeLoginButton()->title(), "验证码登录");
    EXPECT_EQ(page->secondField()->edit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(page->secondField()->trailingImage(), "assets/images/input_icon_notshow@2x.png");
    EXPECT_FALSE(page->secondField()->trailingIcon()->icon().isNull());
    EXPECT_TRUE(page->secondField()->trailingIcon()->text().isEmpty());
    // The eye icon flips the second field between hidden and readable text, and its picture
    // follows the echo mode.
    page->secondField()->trailingIcon()->click();
    testsupport::drainEvents();
    EXPECT_EQ(page->secondField()->edit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(page->secondField()->trailingImage(), "assets/images/input_icon_show@2x.png");
    EXPECT_FALSE(page->secondField()->trailingIcon()->icon().isNull());
    page->rememberBox()->click();
    // The tick is stored as soon as the box is clicked; no login has to succeed first.
    EXPECT_TRUE(SharedPrefs::getBool(PrefKeys::rememberAccount));
    save(m_page, QStringLiteral("step1_password"));
}

TEST_F(LoginPageTest, CodeButtonCountsDownSixtyStepsAndAFreshButtonFollowsAModeSwitch)
{
    open();
    auto *page = step<QxEmailLoginPage>();
    LoginEmailCaptcha *button = page->codeButton();
    EXPECT_EQ(button->codeText(), "获取验证码");
    // This address has an "@" but no dot in its domain. The tap must answer with a toast and start
    // no countdown, so the button stays enabled.
    page->emailField()->edit()->setText(QStringLiteral("demo@quorvex"));
    button->tap();
    EXPECT_EQ(m_toasts.last(), "请输入正确的邮箱格式");
    EXPECT_TRUE(button->isEnable());

    page->emailField()->edit()->setText(kDemo);
    QStringList labels;
    button->tap();
    // The countdown starts with the tap itself, before the peer has answered.
    EXPECT_EQ(button->codeText(), "60s");
    EXPECT_FALSE(button->isEnable());
    button->tap(); // refused while counting
    answered(kSendCode);
    // A single request proves two refusals: neither the malformed address nor the tap during the
    // countdown reached the peer.
    EXPECT_EQ(m_peer.requestCount(kSendCode), 1);
    // The condition doubles as a sampler, noting the label at each poll. Polls can skip ticks, so
    // the list serves just to show that "0s" was not seen, not to check the full sequence.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        labels << button->codeText();
        return button->isEnable();
    }));
    EXPECT_EQ(button->codeText(), "重新获取");
    EXPECT_FALSE(labels.contains("0s"));

    button->tap();
    EXPECT_EQ(button->codeText(), "60s");
    // Two switches return to code mode with a countdown still running. The first removes the
    // button, so the earlier pointer is not used again and codeButton() is asked anew; the new
    // button must start idle.
    m_page->logic()->changeLoginType();
    testsupport::drainEvents();
    m_page->logic()->changeLoginType();
    testsupport::drainEvents();
    ASSERT_NE(page->codeButton(), nullptr);
    EXPECT_EQ(page->codeButton()->codeText(), "获取验证码");
    EXPECT_TRUE(page->codeButton()->isEnable());
}

TEST_F(LoginPageTest, AccountPageFieldIsReadOnlyAndEnterSendsTheGrantWhenTicked)
{
    // Stored before open(), so the page starts in password mode and the second field takes the
    // password rather than an emailed code.
    SharedPrefs::set(PrefKeys::loginType, 2);
    open();
    auto *email = step<QxEmailLoginPage>();
    type(email->emailField(), kDemo);
    type(email->secondField(), peer::StateA::demoPassword());
    // The logic holds the code its captcha shows, so the test can type the right one.
    type(email->captchaField(), m_page->logic()->state().emailImageCode);
    testsupport::drainEvents();
    QTest::mouseClick(email->loginButton(), Qt::LeftButton);
    answered(kUserLogin);
    // The next step appears some time after the answer, so step() is asked again on each poll.
    ASSERT_TRUE(testsupport::waitUntil([&] { return step<QxAccountLoginPage>() != nullptr; }));
    auto *page = step<QxAccountLoginPage>();
    EXPECT_FALSE(page->accountField()->edit()->isEnabled());
    EXPECT_EQ(page->accountField()->edit()->text(), "80012345");
    EXPECT_FALSE(page->isAuthorized());
    EXPECT_FALSE(page->loginButton()->isEnabled());
    save(m_page, QStringLiteral("step2_account"));

    // A tap on the captcha shows a new one.
    const QString before = m_page->logic()->state().accountImageCode;
    // Keeping the old code from before the click shows that it is replaced, and the comparison
    // after it shows that picture and logic agree on the new one.
    QTest::mouseClick(page->imageCaptcha(), Qt::LeftButton);
    testsupport::drainEvents();
    EXPECT_NE(m_page->logic()->state().accountImageCode, before);
    EXPECT_EQ(page->imageCaptcha()->code(), m_page->logic()->state().accountImageCode);

    page->authorizeBox()->click();
    EXPECT_TRUE(page->isAuthorized());
    // Read after the captcha was refreshed; the code saved in "before" would no longer match.
    type(page->captchaField(), m_page->logic()->state().accountImageCode);
    type(page->passwordField(), peer::StateA::demoTradePassword());
    // Return in the password field submits the form without the login button. Two exchanges follow
    // in order, the account login and then the grant, before the route changes to the main window.
    QTest::keyClick(page->passwordField()->edit(), Qt::Key_Return);
    answered(kAccountLogin);
    answered(kGrant);
    EXPECT_EQ(m_peer.requestCount(kGrant), 1);
    EXPECT_TRUE(testsupport::waitUntil([&] { return route() == "/main"; }));
}

TEST_F(LoginPageTest, QuickLoginPageGreetsTheUserAndSwitchesToEmail)
{
    // These values must be stored before open(), because they decide the first step: with a kept
    // login and token the window starts on the quick-login page.
    SharedPrefs::set(PrefKeys::emailLogin, true);
    SharedPrefs::set(PrefKeys::token, QStringLiteral("tok-kept"));
    SharedPrefs::set(PrefKeys::loginEmailX, QStringLiteral("d***@quorvex.test"));
    Messages::instance()->setLocale(QStringLiteral("zh_CN"));
    open();
    auto *page = step<QxEmailQuickLoginPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->greeting()->text(), "尊敬的d***@quorvex.test客户, 欢迎您!");
    Messages::instance()->setLocale(QString());
    // Nothing has to be typed on this page, so login is available at once.
    EXPECT_TRUE(page->loginButton()->isEnabled());
    save(m_page, QStringLiteral("step3_quick"));
    QTest::mouseClick(page->changeEmailButton(), Qt::LeftButton);
    auto *email = step<QxEmailLoginPage>();
    ASSERT_NE(email, nullptr);
    // Going back to the email step must also bring a captcha code, or that form could not be
    // completed.
    EXPECT_FALSE(email->imageCaptcha()->code().isEmpty());
}

TEST_F(LoginPageTest, QuickLoginGreetingShowsAStoredAddressAsText)
{
    SharedPrefs::set(PrefKeys::emailLogin, true);
    SharedPrefs::set(PrefKeys::token, QStringLiteral("tok-kept"));
    // A QLabel in its default AutoText mode would take a text with tags like these for rich text
    // and render them.
    const QString stored = QStringLiteral("<img src=\"/dev/zero\"><b>x</b>@quorvex.test");
    SharedPrefs::set(PrefKeys::loginEmailX, stored);
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    open();
    auto *page = step<QxEmailQuickLoginPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->greeting()->textFormat(), Qt::PlainText);
    // The tags must appear letter for letter; the check is for containment because the greeting
    // puts words around the address.
    EXPECT_TRUE(page->greeting()->text().contains(stored));
    Messages::instance()->setLocale(QString());
}

TEST_F(LoginPageTest, LinksOpenTheForgottenPasswordDialogsAndTheOpenAccountPage)
{
    DeploymentSettings settings;
    settings.openAccountUrl = QStringLiteral("https://open.quorvex.test/account");
    DeploymentSettings::install(settings);
    QStringList opened;
    // Records the address instead of starting a browser. The lambda refers to the local list, so
    // the opener has to be removed before the test returns.
    AppTool::setUrlOpener([&](const QUrl &url) {
        opened << url.toString();
        return true;
    });
    open();
    auto *forget = m_page->findChild<QxClickImageTopTitleBtn *>("forgetPasswordButton");
    ASSERT_NE(forget, nullptr);
    QTest::mouseClick(forget, Qt::LeftButton);
    testsupport::drainEvents();
    EXPECT_NE(qobject_cast<ForgetLoginPwdPage *>(m_overlay->topDialog()), nullptr);
    // Closed here so that the next topDialog() can find nothing but the trade-password dialog.
    m_overlay->closeAll();

    EXPECT_NE(openForgetTradeDialog(), nullptr);
    m_overlay->closeAll();

    m_page->logic()->state().step = 3;
    m_page->logic()->update();
    step<QxEmailQuickLoginPage>()->openAccountButton()->click();
    // Comparing the whole list also proves that the two dialog links before it opened no web page.
    EXPECT_EQ(opened, QStringList { settings.openAccountUrl });
    AppTool::setUrlOpener(nullptr);
    DeploymentSettings::reset();
}

// Both forgotten-password dialogs, opened from their links on the login window, show every
// hint and caption whole in both languages; the Chinese dialogs keep their width.
TEST_F(LoginPageTest, ForgottenPasswordDialogsShowEveryHintWholeInBothLanguages)
{
    m_window.show();
    // The first entry stands for the Chinese pass and the second for English; isEmpty() below
    // tells them apart.
    for (const QString &locale : { QString(), QStringLiteral("en_US") }) {
        SCOPED_TRACE(locale.toStdString());
        Messages::instance()->setLocale(locale);
        // Every hint and text whole, 360 wide in Chinese, never wider than the window; then closed.
        const auto readsWhole = [&](QWidget *dialog, const QString &name) {
            // The picture is taken before closeAll(), after which the dialog must not be used. The
            // names come out as forget_login_zh or forget_trade_en_US.
            save(dialog, name + (locale.isEmpty() ? "zh" : locale));
            testsupport::expectDialogReadsWhole(dialog, locale.isEmpty(),
                                                m_page->window()->width());
            m_overlay->closeAll();
        };
        open();
        QTest::mouseClick(m_page->findChild<QxClickImageTopTitleBtn *>("forgetPasswordButton"),
                          Qt::LeftButton);
        testsupport::drainEvents();
        QWidget *loginDialog = qobject_cast<ForgetLoginPwdPage *>(m_overlay->topDialog());
        ASSERT_NE(loginDialog, nullptr);
        readsWhole(loginDialog, QStringLiteral("forget_login_"));

        QWidget *tradeDialog = openForgetTradeDialog();
        ASSERT_NE(tradeDialog, nullptr);
        readsWhole(tradeDialog, QStringLiteral("forget_trade_"));
        // The next pass needs a page built in its own language. The pointer is cleared so that
        // TearDown has nothing left to delete twice.
        delete m_page;
        m_page = nullptr;
    }
    Messages::instance()->setLocale(QString());
}

} // namespace
