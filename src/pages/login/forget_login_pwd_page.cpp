/*
 * Builds the login-password reset dialog as a fixed-size column of input rows above a confirm
 * button. Edits flow one way, from the inputs into the strings of the logic, which the confirm
 * click then reads. The close icon of the title bar and the logic's finished signal both lead to
 * dismiss().
 */
#include "pages/login/forget_login_pwd_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "pages/login/forget_pwd_email_captcha.h"
#include "pages/login/forget_pwd_form.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {
constexpr int kForgetLoginPwdWidth = 360;
// Four rows of 28, three gaps of 14, the spacings of 20 and 24 and the 26 high button take 224
// pixels, which leaves 76 for the title bar and the stretch at the bottom.
constexpr int kHeight = 300;
constexpr int kRowGap = 14;
} // namespace

ForgetLoginPwdPage::ForgetLoginPwdPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("forgetLoginPwdPage"));
    QVBoxLayout *column = ForgetPwdForm::column(
        this,
        ForgetPwdForm::widthForHints(
            kForgetLoginPwdWidth,
            { "请输入电子邮箱", "请输入新密码(6-20位数字或字母)", "请再次输入新密码" }),
        kHeight, tr_("重置登录密码"), [this] { dismiss(); }, &m_titleBar);

    ForgetLoginPwdLogic *logic = m_logic.get();
    // The starting text is read from the logic once, here. A later change to emailController made
    // in code does not reach the input.
    QWidget *emailRow = ForgetPwdForm::textFieldRow(
        this, "邮箱", "请输入电子邮箱", false, QStringLiteral("emailField"),
        [logic](const QString &text) { logic->emailController = text; }, logic->emailController);
    // The row comes back as a plain QWidget, so the input is found by object name. The name must
    // match the one passed above; a null result would make the code button fall back to its own,
    // empty address.
    m_emailField = emailRow->findChild<QLineEdit *>(QStringLiteral("emailField"));
    column->addWidget(emailRow);
    column->addSpacing(kRowGap);
    column->addWidget(captchaWidget());
    column->addSpacing(kRowGap);
    column->addWidget(ForgetPwdForm::textFieldRow(
        this, "新密码", "请输入新密码(6-20位数字或字母)", true, QStringLiteral("passwordField"),
        [logic](const QString &text) { logic->passwordController = text; }));
    column->addSpacing(kRowGap);
    column->addWidget(ForgetPwdForm::textFieldRow(
        this, "确认密码", "请再次输入新密码", true, QStringLiteral("rePasswordField"),
        [logic](const QString &text) { logic->rePasswordController = text; }));
    column->addSpacing(24);

    m_confirm = ForgetPwdForm::confirmButton(this);
    connect(m_confirm, &QPushButton::clicked, logic, &ForgetLoginPwdLogic::forgetPassword);
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
    column->addStretch(1);

    connect(logic, &ForgetLoginPwdLogic::finished, this, &ForgetLoginPwdPage::dismiss);
    // Attached last because applyTheme() uses m_titleBar and m_confirm without a null check.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

ForgetLoginPwdPage *ForgetLoginPwdPage::open()
{
    auto *page = new ForgetLoginPwdPage;
    ForgetPwdForm::open(page);
    return page;
}

void ForgetLoginPwdPage::dismiss() { kit::Overlay::dismiss(this); }

QWidget *ForgetLoginPwdPage::captchaWidget()
{
    ForgetLoginPwdLogic *logic = m_logic.get();
    QWidget *row = ForgetPwdForm::textFieldRow(
        this, "验证码", "请输入验证码", false, QStringLiteral("codeField"),
        [logic](const QString &text) { logic->codeController = text; });
    // The cast holds because ForgetPwdForm::row() gives each row a QHBoxLayout; changing the
    // layout type there breaks this line.
    auto *layout = static_cast<QHBoxLayout *>(row->layout());
    layout->addSpacing(10);
    m_codeButton = new ForgetPwdEmailCaptcha([logic] { logic->sendEmailCaptcha(); }, row);
    // The button reads the input's text at each tap, so m_emailField has to be set before this
    // method runs.
    m_codeButton->setController(m_emailField);
    layout->addWidget(m_codeButton);
    return row;
}

void ForgetLoginPwdPage::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color01;
    m_titleBar->setTitle(tr_("重置登录密码"));
    m_confirm->setColors(colors.color42, QColor::fromRgba(0xFF222222u));
    update();
}

void ForgetLoginPwdPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_background);
}
