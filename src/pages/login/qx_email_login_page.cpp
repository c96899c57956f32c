/*
 * Builds the e-mail step of the login window, where one form serves two modes: login by e-mailed
 * code (loginType 1) and by password. The parts common to both are built once, while the field in
 * the second slot is destroyed and created again on each call of redrawMode(). User actions go to
 * LoginLogic, which owns the state; named bindings then carry single changes back to the widgets,
 * and redrawMode() brings the whole form into line with the state. Since redrawMode() touches
 * nearly every widget, it may run only after buildEmailLogin() has created them.
 */
#include "pages/login/qx_email_login_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "kit/registry.h"
#include "pages/login/login_button.h"
#include "pages/login/login_email_captcha.h"
#include "pages/login/login_logic.h"
#include "pages/login/login_page.h"
#include "pages/login/login_page_shell.h"
#include "pages/login/qx_login_image_captcha.h"
#include "pages/login/qx_login_text_field.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/qx_click_image_top_title_btn.h"

namespace {

// Shared by all pages and read when a code button is created, so a new value does not affect a
// button that already exists.
int g_codeTickMs = 1000;
// Used both to measure the hint and to size the overlay, so the space kept free matches the
// button.
constexpr int kCodeButtonWidth = 90;

QLabel *titleLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("loginTitle"));
    label->setStyleSheet(QStringLiteral("color: #222222; font-size: 20px; font-weight: bold;"));
    return label;
}

// Shared by the first build and by redrawMode(), so a replaced switch button keeps the same gap
// and image width as its neighbours.
QxClickImageTopTitleBtn::Options bottomButtonOptions()
{
    QxClickImageTopTitleBtn::Options options;
    options.gap = 5;
    options.imageWidth = 24;
    return options;
}

} // namespace

void QxEmailLoginPage::setCodeTickMs(int ms) { g_codeTickMs = ms; }

QxEmailLoginPage::QxEmailLoginPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QxEmailLoginPage"));
    m_logic = kit::Registry::instance().find<LoginLogic>();
    // The assertion is compiled out of release builds and the pointer is used right after it, so
    // the logic must be registered before the page is made.
    Q_ASSERT(m_logic);
    m_state = &m_logic->state();
    buildEmailLogin();
}

void QxEmailLoginPage::buildEmailLogin()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the white area grow with the window, which gives the stretches around the column room
    // to centre it. When the window is smaller than the form needs, the area keeps its minimum
    // size and scrolls.
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: #FFFFFF; }"));
    outer->addWidget(scroll);

    auto *area = new QWidget(scroll);
    area->setObjectName(QStringLiteral("loginWhiteArea"));
    // The selector names this one widget; a bare background rule would be inherited by the child
    // widgets as well.
    area->setStyleSheet(QStringLiteral("#loginWhiteArea { background: #FFFFFF; }"));
    scroll->setWidget(area);
    auto *centre = new QHBoxLayout(area);
    centre->addStretch(1);
    auto *columnHost = new QWidget(area);
    centre->addWidget(columnHost, 0, Qt::AlignVCenter);
    centre->addStretch(1);

    // Every hint of both modes is measured at once: the column keeps its width when the
    // mode switches.
    const bool chinese = LoginPageShell::isChinese();
    const int room = QxLoginTextField::kIconRoom;
    // The second number of each pair is the room lost at the right end: for the e-mailed code that
    // is 90 + 4 = 94. The captcha hint appears twice because it is used in two fields with
    // different overlays.
    m_fieldWidth = LoginPageShell::columnWidth({
        { tr_("请输入电子邮箱"), room },
        { tr_("请输入泰林号或电子邮箱"), room },
        { tr_("请输入验证码"), kCodeButtonWidth + 4 },
        { tr_("请输入登录密码"), room },
        { tr_("请输入验证码"), QxLoginImageCaptcha::kWidth + 4 },
    });

    m_column = new QVBoxLayout(columnHost);
    // The English column is taller (notes and titles on two lines): less air keeps it in
    // the window without a scroll bar.
    m_column->setContentsMargins(0, chinese ? 24 : 14, 0, chinese ? 12 : 6);
    m_column->setSpacing(chinese ? 6 : 4);

    // Created empty because the title depends on the mode; redrawMode() fills it in at the end of
    // this method.
    m_title = titleLabel(QString(), columnHost);
    m_column->addWidget(m_title);
    m_column->addSpacing(chinese ? 10 : 4);

    QxLoginTextField::Options emailOptions;
    emailOptions.needDeleteIcon = true;
    m_emailField = new QxLoginTextField(m_state->emailController.get(), QString(), false,
                                        emailOptions, columnHost);
    m_emailField->setObjectName(QStringLiteral("emailField"));
    m_emailField->setFieldWidth(m_fieldWidth);
    // Focus travels both ways: the field reports its changes to the logic, and the logic can ask
    // for the focus to be put back into the field.
    connect(m_emailField, &QxLoginTextField::focusChanged, m_logic, &LoginLogic::emailFocusChanged);
    connect(m_logic, &LoginLogic::emailFocusRequested, m_emailField,
            [this] { m_emailField->edit()->setFocus(); });
    m_column->addWidget(m_emailField);

    // Holds the place of the field that changes with the mode. Its fixed size lets
    // buildSecondField() delete and recreate the field without the column's layout noticing.
    m_secondSlot = new QWidget(columnHost);
    m_secondSlot->setFixedSize(m_fieldWidth, QxLoginTextField::kHeight);
    m_column->addWidget(m_secondSlot);

    QxLoginTextField::Options captchaOptions;
    captchaOptions.onSubmit = [this] { m_logic->emailLogin(); };
    m_captchaField = new QxLoginTextField(m_state->imageCaptchaController.get(),
                                          tr_("请输入验证码"), false, captchaOptions, columnHost);
    m_captchaField->setObjectName(QStringLiteral("imageCaptchaField"));
    m_imageCaptcha = new QxLoginImageCaptcha([this] { m_logic->changeImageCaptcha(); },
                                             m_state->emailImageCode);
    m_captchaField->setFieldWidth(m_fieldWidth);
    m_captchaField->setTrailingOverlay(
        m_imageCaptcha, QSize(QxLoginImageCaptcha::kWidth, QxLoginImageCaptcha::kHeight));
    m_column->addWidget(m_captchaField);

    buildRememberAccount();
    // The row was created with the page as its parent; adding it to the column moves it under
    // columnHost.
    m_column->addWidget(m_rememberRow);

    m_loginButton = new LoginButton(tr_("登录"), columnHost);
    // As wide as the fields, also where a translated hint widened the column.
    m_loginButton->setFixedWidth(m_fieldWidth);
    connect(m_loginButton, &QPushButton::clicked, m_logic, [this] { m_logic->emailLogin(); });
    m_column->addWidget(m_loginButton);

    m_note = new QLabel(tr_("温馨提示：新用户首次登录后自动注册"), columnHost);
    m_note->setObjectName(QStringLiteral("registrationNote"));
    m_note->setWordWrap(true);
    m_note->setStyleSheet(QStringLiteral("color: #8D9CAC; font-size: 11px;"));
    m_note->setFixedSize(chinese ? 220 : 240, chinese ? 15 : 40);
    // Password mode hides the note but keeps its place: the form does not move on a switch.
    QSizePolicy notePolicy = m_note->sizePolicy();
    notePolicy.setRetainSizeWhenHidden(true);
    m_note->setSizePolicy(notePolicy);
    m_column->addWidget(m_note);
    m_column->addSpacing(chinese ? 12 : 4);

    m_bottomRow = new QWidget(columnHost);
    m_bottomRow->setObjectName(QStringLiteral("loginBottomRow"));
    m_bottomRow->setFixedWidth(qMax(chinese ? 220 : 240, m_fieldWidth));
    auto *bottom = new QHBoxLayout(m_bottomRow);
    bottom->setContentsMargins(0, 0, 0, 0);
    const QxClickImageTopTitleBtn::Options btnOptions = bottomButtonOptions();
    const BtnInfo &open = m_state->openAccountBtn;
    bottom->addWidget(new QxClickImageTopTitleBtn(
        open.image, open.title, [] { LoginPage::openAccountPage(); }, btnOptions, m_bottomRow));
    bottom->addStretch(1);
    // The state already holds the picture and title of the mode to switch to, so this button is
    // not chosen by loginType here.
    const BtnInfo &change = m_state->changeLoginBtn;
    m_changeButton = new QxClickImageTopTitleBtn(
        change.image, change.title, [this] { m_logic->changeLoginType(); }, btnOptions,
        m_bottomRow);
    m_changeButton->setObjectName(QStringLiteral("changeLoginButton"));
    bottom->addWidget(m_changeButton);
    bottom->addStretch(1);
    const BtnInfo &forget = m_state->forgetPasswordBtn;
    auto *forgetButton = new QxClickImageTopTitleBtn(
        forget.image, forget.title, [] { LoginPage::openForgetLoginPwd(); }, btnOptions,
        m_bottomRow);
    forgetButton->setObjectName(QStringLiteral("forgetPasswordButton"));
    bottom->addWidget(forgetButton);
    // As high as its tallest title in either mode ("Password Login" wraps, "Code Login" does
    // not), so the switch does not move the column.
    int rowHeight = 0;
    // Measures a throwaway button for each title that can appear, all with the same picture so
    // that the titles make the difference. With heights of 46, 46, 62 and 46 the row becomes 62 in
    // both modes. A new title in this row has to be added to the list.
    for (const QString &title : { open.title, forget.title, tr_("密码登录"), tr_("验证码登录") })
        rowHeight
            = qMax(rowHeight,
                   QxClickImageTopTitleBtn(open.image, title, {}, btnOptions).sizeHint().height());
    m_bottomRow->setFixedHeight(rowHeight);
    m_column->addWidget(m_bottomRow);
    m_column->addStretch(1);

    m_logic->bind(QStringLiteral("emailError"), this,
                  [this] { m_emailField->setError(m_state->emailError); });
    // A focus change reads the error flag again, so the mark on the field follows whatever the
    // state says at that moment.
    m_logic->bind(QStringLiteral("emailHasFocus"), this,
                  [this] { m_emailField->setError(m_state->emailError); });
    m_logic->bind(QStringLiteral("emailImageCode"), this,
                  [this] { m_imageCaptcha->setCode(m_state->emailImageCode); });
    m_logic->bind(QStringLiteral("emailLoginEnable"), this,
                  [this] { m_loginButton->setEnabled(m_state->emailLoginEnable); });
    m_logic->bind(QStringLiteral("isRemember"), this, [this] {
        // setChecked() would emit toggled, which would send the value straight back to
        // rememberAccount() as though the user had clicked.
        QSignalBlocker block(m_rememberBox);
        m_rememberBox->setChecked(m_state->isRemember);
    });
    m_logic->bind(QStringLiteral("passwordHidden"), this, [this] {
        // In code mode the second field holds the e-mailed code and has no hidden text to reveal,
        // so the change is ignored. buildSecondField() reads passwordHidden itself when it next
        // creates the password field.
        if (m_state->loginType == 2 && m_secondField)
            m_secondField->setPasswordSee(m_state->passwordHidden);
    });
    // A redraw of everything (every mode switch) rebuilds the second field.
    m_logic->bind(QString(), this, [this] { redrawMode(); });
    // The first call creates the second field and fills in everything that depends on the mode, so
    // it has to stay after the widgets above.
    redrawMode();
}

// Replaces the field in the second slot with the one for the current loginType. Each mode has its
// own controller in the state, so a code and a password never share text. Because the edit is a
// new object each time, the tab order that runs through it has to be set again here.
void QxEmailLoginPage::buildSecondField()
{
    // On the first call the pointer is null and deleting it does nothing. m_codeButton is reset
    // too, because the password branch does not set it and codeButton() must then return null.
    delete m_secondField;
    m_secondField = nullptr;
    m_codeButton = nullptr;
    QxLoginTextField::Options options;
    options.onSubmit = [this] { m_logic->emailLogin(); };
    if (m_state->loginType == 1) {
        m_secondField = new QxLoginTextField(m_state->emailCaptchaController.get(),
                                             tr_("请输入验证码"), false, options, m_secondSlot);
        // The address is read from the controller when the callback runs, so a correction made
        // after the button was built is used.
        m_codeButton = new LoginEmailCaptcha(
            m_state->emailController.get(),
            [this] { m_logic->getEmailCaptcha(m_state->emailController->text()); }, g_codeTickMs);
        m_secondField->setFieldWidth(m_fieldWidth);
        m_secondField->setTrailingOverlay(m_codeButton, QSize(kCodeButtonWidth, 24));
    } else {
        // Starts from the state's flag, so a password field recreated after a mode switch is
        // hidden or shown as before.
        options.isPasswordSee = m_state->passwordHidden;
        options.onPasswordSee = [this] { m_logic->passwordSee(); };
        m_secondField = new QxLoginTextField(m_state->passwordController.get(),
                                             tr_("请输入登录密码"), true, options, m_secondSlot);
        m_secondField->setFieldWidth(m_fieldWidth);
    }
    m_secondField->setObjectName(QStringLiteral("secondField"));
    // The slot has no layout, so the field is placed by hand.
    m_secondField->move(0, 0);
    // A child created inside a parent that is already visible stays hidden until it is shown,
    // which is the case on each later mode switch.
    m_secondField->show();
    // The focus group: e-mail, second field, captcha answer.
    setTabOrder(m_emailField->edit(), m_secondField->edit());
    setTabOrder(m_secondField->edit(), m_captchaField->edit());
}

void QxEmailLoginPage::buildRememberAccount()
{
    m_rememberRow = new QWidget(this);
    m_rememberRow->setFixedSize(220, 48);
    auto *row = new QHBoxLayout(m_rememberRow);
    row->setContentsMargins(0, 0, 0, 0);
    m_rememberBox = new QCheckBox(tr_("记住账号"), m_rememberRow);
    m_rememberBox->setObjectName(QStringLiteral("rememberBox"));
    // The login window keeps its light look in every theme: the box is drawn with the same
    // pictures as the trade-account page's authorisation box, not the theme's indicator.
    m_rememberBox->setStyleSheet(QStringLiteral(
        "QCheckBox { color: #555555; font-size: 12px; spacing: 4px; }"
        "QCheckBox::indicator { width: 14px; height: 14px; }"
        "QCheckBox::indicator:unchecked { image: url(:/assets/images/icon_unselect.png); }"
        "QCheckBox::indicator:checked { image: url(:/assets/images/icon_select.png); }"));
    row->addWidget(m_rememberBox);
    row->addStretch(1);
    // Meant for clicks by the user: the two places in this page that copy isRemember into the box
    // block its signals first.
    connect(m_rememberBox, &QCheckBox::toggled, m_logic,
            [this](bool checked) { m_logic->rememberAccount(checked); });
}

// Brings the form into line with the state and can be repeated safely at any time after the build.
// The remember row belongs to password mode and the registration note to code mode, so their
// visibility is always opposite.
void QxEmailLoginPage::redrawMode()
{
    const bool byCode = m_state->loginType == 1;
    m_title->setText(byCode ? tr_("验证码登录") : tr_("密码登录"));
    m_emailField->setHintText(byCode ? tr_("请输入电子邮箱") : tr_("请输入泰林号或电子邮箱"));
    m_emailField->setError(m_state->emailError);
    buildSecondField();
    m_imageCaptcha->setCode(m_state->emailImageCode);
    m_rememberBox->setVisible(!byCode);
    {
        QSignalBlocker block(m_rememberBox);
        m_rememberBox->setChecked(m_state->isRemember);
    }
    m_loginButton->setEnabled(m_state->emailLoginEnable);
    m_note->setVisible(byCode);
    // Comparing titles avoids making a new button on redraws that leave the mode as it was.
    if (m_changeButton->title() != m_state->changeLoginBtn.title) {
        // The switch shows the other mode's icon and title: make it anew.
        auto *fresh = new QxClickImageTopTitleBtn(
            m_state->changeLoginBtn.image, m_state->changeLoginBtn.title,
            [this] { m_logic->changeLoginType(); }, bottomButtonOptions(), m_bottomRow);
        // The replacement needs the object name again, or lookups by name would fail after the
        // first switch.
        fresh->setObjectName(QStringLiteral("changeLoginButton"));
        // replaceWidget() hands back the layout item of the old button, which the caller must
        // delete; the button itself is not deleted with it.
        delete m_bottomRow->layout()->replaceWidget(m_changeButton, fresh);
        // The redraw may have been started by a click on this very button, so it has to outlive
        // its own handler and is removed later by the event loop.
        m_changeButton->deleteLater();
        m_changeButton = fresh;
    }
}
