#include "pages/login/forget_login_pwd_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "pages/login/forget_pwd_email_captcha.h"
#include "pages/login/forget_pwd_row_label.h"
#include "pages/login/forget_pwd_text_field.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {
constexpr int kWidth = 360;
constexpr int kHeight = 300;
constexpr int kLeftMargin = 20;
constexpr int kRightMargin = 16;
constexpr int kRowGap = 14;
} // namespace

ForgetLoginPwdPage::ForgetLoginPwdPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("forgetLoginPwdPage"));
    setFixedSize(kWidth, kHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_titleBar = new BaseDialogTitleBar(
        tr_("重置登录密码"), [this] { dismiss(); }, this);
    column->addWidget(m_titleBar);
    column->addSpacing(20);

    ForgetLoginPwdLogic *logic = m_logic.get();
    QWidget *emailRow = textFieldWidget(
        "邮箱", "请输入电子邮箱", logic->emailController, false,
        [logic](const QString &text) { logic->emailController = text; },
        QStringLiteral("emailField"));
    m_emailField = emailRow->findChild<QLineEdit *>(QStringLiteral("emailField"));
    column->addWidget(emailRow);
    column->addSpacing(kRowGap);
    column->addWidget(captchaWidget());
    column->addSpacing(kRowGap);
    column->addWidget(textFieldWidget(
        "新密码", "请输入新密码(6-20位数字或字母)", QString(), true,
        [logic](const QString &text) { logic->passwordController = text; },
        QStringLiteral("passwordField")));
    column->addSpacing(kRowGap);
    column->addWidget(textFieldWidget(
        "确认密码", "请再次输入新密码", QString(), true,
        [logic](const QString &text) { logic->rePasswordController = text; },
        QStringLiteral("rePasswordField")));
    column->addSpacing(24);

    m_confirm = new RaisedButton("确认修改", this);
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    m_confirm->setMinimumWidth(100); // wider only for a longer translation
    m_confirm->setFixedHeight(26);
    connect(m_confirm, &QPushButton::clicked, logic, &ForgetLoginPwdLogic::forgetPassword);
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
    column->addStretch(1);

    connect(logic, &ForgetLoginPwdLogic::finished, this, &ForgetLoginPwdPage::dismiss);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

ForgetLoginPwdPage *ForgetLoginPwdPage::open()
{
    auto *page = new ForgetLoginPwdPage;
    if (kit::Overlay *overlay = kit::Overlay::instance()) {
        kit::Overlay::DialogOptions options;
        options.dismissOnTapOutside = false;
        overlay->showDialog(page, options);
    } else {
        page->setAttribute(Qt::WA_DeleteOnClose);
        page->setWindowModality(Qt::ApplicationModal);
        page->QWidget::show();
    }
    return page;
}

void ForgetLoginPwdPage::dismiss()
{
    kit::Overlay *overlay = kit::Overlay::instance();
    if (overlay && overlay->closeDialog(this))
        return;
    hide();
    deleteLater();
}

QWidget *ForgetLoginPwdPage::textFieldWidget(const char *labelKey, const char *hintKey,
                                             const QString &text, bool hidden,
                                             std::function<void(const QString &)> onChanged,
                                             const QString &name)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(kLeftMargin, 0, kRightMargin, 0);
    layout->setSpacing(0);
    layout->addWidget(new ForgetPwdRowLabel(labelKey, row));
    auto *field = new ForgetPwdTextField(hintKey, hidden, row);
    field->setObjectName(name);
    field->setText(text);
    connect(field, &QLineEdit::textChanged, this, std::move(onChanged));
    layout->addWidget(field, 1);
    return row;
}

QWidget *ForgetLoginPwdPage::captchaWidget()
{
    ForgetLoginPwdLogic *logic = m_logic.get();
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(kLeftMargin, 0, kRightMargin, 0);
    layout->setSpacing(0);
    layout->addWidget(new ForgetPwdRowLabel("验证码", row));
    auto *field = new ForgetPwdTextField("请输入验证码", false, row);
    field->setObjectName(QStringLiteral("codeField"));
    connect(field, &QLineEdit::textChanged, this,
            [logic](const QString &text) { logic->codeController = text; });
    layout->addWidget(field, 1);
    layout->addSpacing(10);
    m_codeButton = new ForgetPwdEmailCaptcha([logic] { logic->sendEmailCaptcha(); }, row);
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
