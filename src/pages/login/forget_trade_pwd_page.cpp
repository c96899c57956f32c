/*
 * Builds the trade-password reset dialog, in which the address and account are shown as read-only
 * labels while the code and passwords are typed. Data runs both ways: edits go into the logic's
 * strings, and values the logic loads come back through bindings on "mailNo", "mail" and
 * "account". The rows have to exist before the bindings are made. The close icon and the logic's
 * finished signal both end in dismiss().
 */
#include "pages/login/forget_trade_pwd_page.h"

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
constexpr int kForgetTradePwdWidth = 360;
// Five rows of 28, four gaps of 14, the spacings of 20 and 24 and the 26 high button take 266
// pixels, which leaves 64 for the title bar and the stretch at the bottom.
constexpr int kForgetTradePwdHeight = 330;
constexpr int kForgetTradePwdRowGap = 14;
} // namespace

ForgetTradePwdPage::ForgetTradePwdPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("forgetTradePwdPage"));
    // At 360 wide, an input gets 360 - 20 - 90 - 16 = 234 pixels. In the code row the gap of 10
    // and the button of 80 leave 144, and that row's hint is not among those measured here.
    QVBoxLayout *column = ForgetPwdForm::column(
        this,
        ForgetPwdForm::widthForHints(kForgetTradePwdWidth,
                                     { "请输入新密码(6-20位数字或字母)", "请再次输入新密码" }),
        kForgetTradePwdHeight, tr_("修改交易密码"), [this] { dismiss(); }, &m_titleBar);

    ForgetTradePwdLogic *logic = m_logic.get();
    column->addWidget(emailWidget());
    column->addSpacing(kForgetTradePwdRowGap);
    column->addWidget(captchaWidget());
    column->addSpacing(kForgetTradePwdRowGap);
    column->addWidget(accountWidget());
    column->addSpacing(kForgetTradePwdRowGap);
    column->addWidget(ForgetPwdForm::textFieldRow(
        this, "新密码", "请输入新密码(6-20位数字或字母)", true, QStringLiteral("passwordField"),
        [logic](const QString &text) { logic->passwordController = text; }));
    column->addSpacing(kForgetTradePwdRowGap);
    column->addWidget(ForgetPwdForm::textFieldRow(
        this, "确认密码", "请再次输入新密码", true, QStringLiteral("rePasswordField"),
        [logic](const QString &text) { logic->rePasswordController = text; }));
    column->addSpacing(24);

    m_confirm = ForgetPwdForm::confirmButton(this);
    connect(m_confirm, &QPushButton::clicked, logic, &ForgetTradePwdLogic::forgetAccountPassword);
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // The three callbacks use m_mailNo, m_codeButton and m_account without a null check, so they
    // are bound only after the row builders above have set them.
    logic->bind(QStringLiteral("mailNo"), this,
                [this, logic] { m_mailNo->setText(logic->mailNo); });
    // This dialog gives the code button no input to read from, so the address set here is the one
    // it checks at a tap.
    logic->bind(QStringLiteral("mail"), this,
                [this, logic] { m_codeButton->setEmail(logic->mail); });
    logic->bind(QStringLiteral("account"), this,
                [this, logic] { m_account->setText(logic->account); });
    connect(logic, &ForgetTradePwdLogic::finished, this, &ForgetTradePwdPage::dismiss);
    // Comes after the rows and the confirm button because applyTheme() uses the title bar, both
    // value labels and that button.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

ForgetTradePwdPage *ForgetTradePwdPage::open()
{
    auto *page = new ForgetTradePwdPage;
    // No submit button is passed, so Enter is not tied to the confirm button.
    ForgetPwdForm::open(page);
    return page;
}

void ForgetTradePwdPage::dismiss() { kit::Overlay::dismiss(this); }

// Makes a row with a label in place of an input. The new label is written to `value` and belongs
// to the row, so the caller's pointer is valid only as long as the row lives.
QWidget *ForgetTradePwdPage::valueRow(const char *labelKey, QLabel **value, const QString &name)
{
    QHBoxLayout *layout = nullptr;
    QWidget *row = ForgetPwdForm::row(this, labelKey, &layout);
    *value = new QLabel(row);
    (*value)->setObjectName(name);
    (*value)->setFixedHeight(28);
    (*value)->setTextFormat(Qt::PlainText);
    (*value)->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont f = (*value)->font();
    f.setPixelSize(14);
    (*value)->setFont(f);
    // Stretches like the input of a text row, so the boxes line up at both edges.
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

QWidget *ForgetTradePwdPage::captchaWidget()
{
    ForgetTradePwdLogic *logic = m_logic.get();
    QWidget *row = ForgetPwdForm::textFieldRow(
        this, "验证码", "请输入验证码", false, QStringLiteral("codeField"),
        [logic](const QString &text) { logic->codeController = text; });
    // Relies on ForgetPwdForm::row() building each row on a QHBoxLayout.
    auto *layout = static_cast<QHBoxLayout *>(row->layout());
    layout->addSpacing(10);
    m_codeButton = new ForgetPwdEmailCaptcha([logic] { logic->sendEmailCaptcha(); }, row);
    // Covers an address that is already loaded; one that arrives later reaches the button through
    // the "mail" binding.
    m_codeButton->setEmail(logic->mail);
    layout->addWidget(m_codeButton);
    return row;
}

void ForgetTradePwdPage::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color01;
    m_titleBar->setTitle(tr_("修改交易密码"));
    // Border colour, corner radius and side padding match those of ForgetPwdTextField, so the
    // read-only boxes look like the inputs; keep the two in step.
    const QString box = QStringLiteral("QLabel{color:%1;border:1px solid %2;border-radius:2px;"
                                       "padding:0 6px;background:transparent;}")
                            .arg(colors.color39.name(), colors.color45.name());
    m_mailNo->setStyleSheet(box);
    m_account->setStyleSheet(box);
    m_confirm->setColors(colors.color42, QColor::fromRgba(0xFF222222u));
    // m_background is used only in paintEvent(), so a new colour needs this repaint to show.
    update();
}

void ForgetTradePwdPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_background);
}
