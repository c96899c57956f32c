/*
 * Builds the trade-account step of the login window and ties it to the state held by LoginLogic.
 * The fields are created over the state's text controllers, and user actions go to the logic as
 * calls. Changes come back through named bindings that copy a value from the state into the
 * matching widget. The authorisation tick is the exception: it lives in this page and reaches the
 * logic only as the argument of accountLogin(). Both login fields' submit callbacks and the button
 * share login(), so they behave alike.
 */
#include "pages/login/qx_account_login_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "kit/registry.h"
#include "pages/login/login_button.h"
#include "pages/login/login_logic.h"
#include "pages/login/login_page.h"
#include "pages/login/login_page_shell.h"
#include "pages/login/qx_login_image_captcha.h"
#include "pages/login/qx_login_text_field.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/image_loader.h"

namespace {

// A label that runs an action when clicked.
class ClickLabel : public QLabel
{
public:
    ClickLabel(const QString &text, std::function<void()> onTap, QWidget *parent)
        : QLabel(text, parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The handler may be an empty std::function, and calling one of those throws, so it is
        // tested first.
        if (event->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

QxAccountLoginPage::QxAccountLoginPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QxAccountLoginPage"));
    m_logic = kit::Registry::instance().find<LoginLogic>();
    // The assertion vanishes in release builds and the next line dereferences the pointer, so
    // LoginLogic has to be registered before this page is constructed.
    Q_ASSERT(m_logic);
    // This points into the logic's own state rather than at a copy, so the handlers below read
    // current values whenever they run.
    m_state = &m_logic->state();
    buildAccountLogin();
}

void QxAccountLoginPage::buildAccountLogin()
{
    QWidget *columnHost = nullptr;
    QVBoxLayout *column = LoginPageShell::build(this, tr_("交易账户登录"), 6, &columnHost);
    column->addSpacing(10);
    const int room = QxLoginTextField::kIconRoom;
    // The fields share one width, taken from the most demanding hint. The captcha hint also has to
    // clear the picture laid over its right end, hence the picture width plus 4.
    const int fieldWidth = LoginPageShell::columnWidth({
        { tr_("请输入交易账户"), 0 },
        { tr_("请输入交易密码"), room },
        { tr_("请输入验证码"), QxLoginImageCaptcha::kWidth + 4 },
    });

    QxLoginTextField::Options accountOptions;
    accountOptions.enable = false;
    m_accountField = new QxLoginTextField(m_state->accountController.get(), tr_("请输入交易账户"),
                                          false, accountOptions, columnHost);
    m_accountField->setObjectName(QStringLiteral("accountField"));
    m_accountField->setFieldWidth(fieldWidth);
    column->addWidget(m_accountField);

    QxLoginTextField::Options pwdOptions;
    // This only sets how the field starts. A tap on the visibility icon calls the logic, and the
    // field follows when the accountPasswordHidden binding further down runs.
    pwdOptions.isPasswordSee = m_state->accountPasswordHidden;
    pwdOptions.onPasswordSee = [this] { m_logic->accountPasswordSee(); };
    pwdOptions.onSubmit = [this] { login(); };
    m_passwordField = new QxLoginTextField(m_state->accountPwdController.get(),
                                           tr_("请输入交易密码"), true, pwdOptions, columnHost);
    m_passwordField->setObjectName(QStringLiteral("accountPasswordField"));
    m_passwordField->setFieldWidth(fieldWidth);
    column->addWidget(m_passwordField);

    QxLoginTextField::Options captchaOptions;
    captchaOptions.onSubmit = [this] { login(); };
    m_captchaField = new QxLoginTextField(m_state->accountCaptchaController.get(),
                                          tr_("请输入验证码"), false, captchaOptions, columnHost);
    m_captchaField->setObjectName(QStringLiteral("accountCaptchaField"));
    m_captchaField->setFieldWidth(fieldWidth);
    m_imageCaptcha = new QxLoginImageCaptcha([this] { m_logic->changeAccountImageCaptcha(); },
                                             m_state->accountImageCode, m_captchaField);
    // The overlay size uses the same kWidth that was reserved when the column was measured; change
    // one and the hint may run under the picture.
    m_captchaField->setTrailingOverlay(
        m_imageCaptcha, QSize(QxLoginImageCaptcha::kWidth, QxLoginImageCaptcha::kHeight));
    column->addWidget(m_captchaField);

    auto *boxRow = new QWidget(columnHost);
    boxRow->setObjectName(QStringLiteral("authorizeRow"));
    boxRow->setFixedSize(LoginPageShell::isChinese() ? 220 : 230, 48);
    auto *row = new QHBoxLayout(boxRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_authorizeBox = new QToolButton(boxRow);
    m_authorizeBox->setObjectName(QStringLiteral("authorizeBox"));
    m_authorizeBox->setCheckable(true);
    m_authorizeBox->setFixedSize(14, 14);
    m_authorizeBox->setAutoRaise(true);
    // Ticking the box leaves the keyboard focus in the field being filled in, and Tab skips the
    // box.
    m_authorizeBox->setFocusPolicy(Qt::NoFocus);
    m_authorizeBox->setCursor(Qt::PointingHandCursor);
    // A checkable button has already flipped itself when clicked arrives. The new value is taken
    // from m_isAuthorized instead, and setAuthorized() then sets the button to match: from false,
    // a click gives true and a checked box.
    connect(m_authorizeBox, &QToolButton::clicked, this,
            [this] { setAuthorized(!m_isAuthorized); });
    row->addWidget(m_authorizeBox);
    // The text toggles the same flag as the box, which makes the small 14 by 14 target easier to
    // hit.
    auto *boxText = new ClickLabel(
        tr_("授权自动登录交易账户"), [this] { setAuthorized(!m_isAuthorized); }, boxRow);
    boxText->setStyleSheet(QStringLiteral("color: #555555; font-size: 12px;"));
    // Longer translations wrap inside the row instead of being cut off.
    boxText->setWordWrap(true);
    row->addWidget(boxText, 1);
    m_forgetLink = new ClickLabel(
        tr_("忘记密码?"), [] { LoginPage::openForgetTradePwd(); }, boxRow);
    m_forgetLink->setObjectName(QStringLiteral("forgetTradePasswordLink"));
    m_forgetLink->setStyleSheet(
        QStringLiteral("color: #555555; font-size: 12px; text-decoration: underline;"));
    row->addWidget(m_forgetLink);
    column->addWidget(boxRow);

    m_loginButton = new LoginButton(tr_("登录"), columnHost);
    // As wide as the fields, also where a translated hint widened the column.
    m_loginButton->setFixedWidth(fieldWidth);
    connect(m_loginButton, &QPushButton::clicked, this, [this] { login(); });
    column->addWidget(m_loginButton);
    column->addStretch(1);

    // Gives the box its first picture, so it must come after m_authorizeBox is created. It also
    // makes each newly built page start without authorisation.
    setAuthorized(false);
    // The starting state is set by hand; the binding after it deals with later changes.
    m_loginButton->setEnabled(m_state->accountLoginEnable);
    m_logic->bind(QStringLiteral("accountLoginEnable"), this,
                  [this] { m_loginButton->setEnabled(m_state->accountLoginEnable); });
    m_logic->bind(QStringLiteral("accountImageCode"), this,
                  [this] { m_imageCaptcha->setCode(m_state->accountImageCode); });
    m_logic->bind(QStringLiteral("accountPasswordHidden"), this,
                  [this] { m_passwordField->setPasswordSee(m_state->accountPasswordHidden); });
    // Repeats the three updates bound by name above. A new named binding needs its line here too,
    // or a general refresh would leave that widget stale.
    m_logic->bind(QString(), this, [this] {
        m_imageCaptcha->setCode(m_state->accountImageCode);
        m_passwordField->setPasswordSee(m_state->accountPasswordHidden);
        m_loginButton->setEnabled(m_state->accountLoginEnable);
    });
}

// Sets the flag, the button and its look together, so callers should not change any of them alone.
// setChecked() does not emit clicked, so this cannot call itself through the box's handler.
void QxAccountLoginPage::setAuthorized(bool value)
{
    m_isAuthorized = value;
    m_authorizeBox->setChecked(value);
    const QString image = value ? QStringLiteral("assets/images/icon_select.png")
                                : QStringLiteral("assets/images/icon_unselect.png");
    const QPixmap pixmap = ImageLoader::pixmap(image, 14);
    // If the picture cannot be loaded, the box is drawn with a style sheet instead: filled when
    // ticked, white with a grey border when not.
    if (pixmap.isNull()) {
        m_authorizeBox->setIcon(QIcon());
        m_authorizeBox->setStyleSheet(
            value ? QStringLiteral("QToolButton { border: 1px solid #F2BE49; background: "
                                   "#F2BE49; border-radius: 2px; }")
                  : QStringLiteral("QToolButton { border: 1px solid #B9B9B9; background: "
                                   "#FFFFFF; border-radius: 2px; }"));
    } else {
        // Each branch clears what the other one sets, so a border from the fallback never stays
        // around a loaded picture.
        m_authorizeBox->setStyleSheet(QString());
        m_authorizeBox->setIcon(QIcon(pixmap));
        m_authorizeBox->setIconSize(QSize(14, 14));
    }
}

// Reads the tick at the moment of login, so a change made just before submitting counts.
void QxAccountLoginPage::login() { m_logic->accountLogin(m_isAuthorized); }
