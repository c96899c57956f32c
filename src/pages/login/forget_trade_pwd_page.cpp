#include "pages/login/forget_trade_pwd_page.h"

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
constexpr int kHeight = 330;
constexpr int kLeftMargin = 20;
constexpr int kRightMargin = 16;
constexpr int kRowGap = 14;
} // namespace

ForgetTradePwdPage::ForgetTradePwdPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("forgetTradePwdPage"));
    setFixedSize(kWidth, kHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_titleBar = new BaseDialogTitleBar(
        tr_("修改交易密码"), [this] { dismiss(); }, this);
    column->addWidget(m_titleBar);
    column->addSpacing(20);

    ForgetTradePwdLogic *logic = m_logic.get();
    column->addWidget(emailWidget());
    column->addSpacing(kRowGap);
    column->addWidget(captchaWidget());
    column->addSpacing(kRowGap);
    column->addWidget(accountWidget());
    column->addSpacing(kRowGap);
    column->addWidget(textFieldWidget(
        "新密码", "请输入新密码(6-20位数字或字母)", true,
        [logic](const QString &text) { logic->passwordController = text; },
        QStringLiteral("passwordField")));
    column->addSpacing(kRowGap);
    column->addWidget(textFieldWidget(
        "确认密码", "请再次输入新密码", true,
        [logic](const QString &text) { logic->rePasswordController = text; },
        QStringLiteral("rePasswordField")));
    column->addSpacing(24);

    m_confirm = new RaisedButton("确认修改", this);
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    m_confirm->setMinimumWidth(100); // wider only for a longer translation
    m_confirm->setFixedHeight(26);
    connect(m_confirm, &QPushButton::clicked, logic, &ForgetTradePwdLogic::forgetAccountPassword);
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
    column->addStretch(1);

    logic->bind(QStringLiteral("mailNo"), this,
                [this, logic] { m_mailNo->setText(logic->mailNo); });
    logic->bind(QStringLiteral("mail"), this,
                [this, logic] { m_codeButton->setEmail(logic->mail); });
    logic->bind(QStringLiteral("account"), this,
                [this, logic] { m_account->setText(logic->account); });
    connect(logic, &ForgetTradePwdLogic::finished, this, &ForgetTradePwdPage::dismiss);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

ForgetTradePwdPage *ForgetTradePwdPage::open()
{
    auto *page = new ForgetTradePwdPage;
    if (kit::Overlay *overlay = kit::Overlay::instance()) {
        kit::Overlay::DialogOptions options;
        options.dismissOnTapOutside = false;
        overlay->showDialog(page, options);
    } else {
        page->setAttribute(Qt::WA_DeleteOnClose);
        page->setWindowModality(Qt::ApplicationModal);
        page->show();
    }
    return page;
}

void ForgetTradePwdPage::dismiss()
{
    kit::Overlay *overlay = kit::Overlay::instance();
    if (overlay && overlay->closeDialog(this))
        return;
    hide();
    deleteLater();
}

QWidget *ForgetTradePwdPage::valueRow(const char *labelKey, QLabel **value, const QString &name)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(kLeftMargin, 0, kRightMargin, 0);
    layout->setSpacing(0);
    layout->addWidget(new ForgetPwdRowLabel(labelKey, row));
    *value = new QLabel(row);
    (*value)->setObjectName(name);
    (*value)->setFixedHeight(28);
    (*value)->setTextFormat(Qt::PlainText);
    (*value)->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont f = (*value)->font();
    f.setPixelSize(14);
    (*value)->setFont(f);
    layout->addWidget(*value, 1);
    return row;
}

QWidget *ForgetTradePwdPage::emailWidget()
{
    return valueRow("邮箱", &m_mailNo, QStringLiteral("mailNoValue"));
}

QWidget *ForgetTradePwdPage::accountWidget()
{
    return valueRow("账号", &m_account, QStringLiteral("accountValue"));
}

QWidget *ForgetTradePwdPage::textFieldWidget(const char *labelKey, const char *hintKey, bool hidden,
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
    connect(field, &QLineEdit::textChanged, this, std::move(onChanged));
    layout->addWidget(field, 1);
    return row;
}

QWidget *ForgetTradePwdPage::captchaWidget()
{
    ForgetTradePwdLogic *logic = m_logic.get();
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
    m_codeButton->setEmail(logic->mail);
    layout->addWidget(m_codeButton);
    return row;
}

void ForgetTradePwdPage::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color01;
    m_titleBar->setTitle(tr_("修改交易密码"));
    const QString box = QStringLiteral("QLabel{color:%1;border:1px solid %2;border-radius:2px;"
                                       "padding:0 6px;background:transparent;}")
                            .arg(colors.color39.name(), colors.color45.name());
    m_mailNo->setStyleSheet(box);
    m_account->setStyleSheet(box);
    m_confirm->setColors(colors.color42, QColor::fromRgba(0xFF222222u));
    update();
}

void ForgetTradePwdPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_background);
}
