#include "dialog/mine/bank_card/email_vef_page.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "dialog/mine/bank_card/card_form_parts.h"
#include "dialog/mine/bank_card/my_email_send_code_page.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/overlay.h"
#include "utils/common/app_tool.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {
// "Verification Code" needs a wider caption than "验证码"; the code box gives way.
bool chinese() { return Messages::instance()->currentLocale() == QStringLiteral("zh_CN"); }
int captionWidth() { return chinese() ? 58 : 120; }
int codeWidth() { return chinese() ? 135 : 105; }
} // namespace

EmailVefPage::EmailVefPage(std::chrono::milliseconds tick, QWidget *parent)
    : QWidget(parent)
    , m_logic(this, std::make_unique<EmailVefLogic>(tick))
{
    setObjectName(QStringLiteral("EmailVefPage"));
    setFixedSize(350, 190);
    setFocusPolicy(Qt::ClickFocus);
    EmailVefLogic *logic = m_logic.get();
    const QxColorConfig colors;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);
    column->addWidget(new MyAlertHeadPage(tr_("邮箱验证"), [this] { close(); }, this));

    FieldDisablePage::Options emailOptions;
    emailOptions.textWidth = captionWidth();
    emailOptions.fieldWidth = codeWidth() + 6 + 80;
    m_email = new FieldDisablePage(tr_("邮箱"), colors.color37,
                                   AppTool::emailStar(logic->state().email), colors.color39,
                                   emailOptions, this);
    m_email->setObjectName(QStringLiteral("emailField"));
    column->addWidget(m_email);

    MyAlertFieldPage::Options codeOptions;
    codeOptions.textWidth = captionWidth();
    codeOptions.fieldWidth = codeWidth();
    codeOptions.maxTextCount = 20;
    codeOptions.textColor = colors.color37;
    m_code = new MyAlertFieldPage(tr_("验证码"), tr_("请输入验证码"), colors.color45,
                                  colors.color39, colors.color44, codeOptions, this);
    m_code->setObjectName(QStringLiteral("codeField"));
    CardFormParts::bindLine(m_code->controller(), logic->state().codeController,
                            [logic](const QString &text) { logic->changeSendCode(text); });
    m_send = new MyEmailSendCodePage(logic->state().isCanSend, logic->state().sendString,
                                     [logic] { logic->sendEmailCode(); }, this);
    auto *codeRow = new QHBoxLayout;
    codeRow->setContentsMargins(0, 0, 0, 0);
    codeRow->setSpacing(6);
    codeRow->addWidget(m_code);
    codeRow->addWidget(m_send);
    codeRow->addStretch(1);
    column->addLayout(codeRow);
    column->addStretch(1);

    m_submit = CardFormParts::submitButton(this);
    connect(m_submit, &QPushButton::clicked, this, [this, logic] {
        CardFormParts::finishEdit(this);
        logic->submitInfo();
    });
    column->addWidget(m_submit, 0, Qt::AlignHCenter);

    connect(logic, &EmailVefLogic::closeRequested, this, [this] { close(); });
    logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

EmailVefPage *EmailVefPage::open(std::chrono::milliseconds tick)
{
    auto *page = new EmailVefPage(tick);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}

void EmailVefPage::close()
{
    // The controller (and its countdown) ends now, not when the overlay deletes the panel.
    kit::releaseRegistrations(this);
    kit::Overlay::dismiss(this);
}

void EmailVefPage::mousePressEvent(QMouseEvent *event)
{
    CardFormParts::finishEdit(this);
    QWidget::mousePressEvent(event);
}

void EmailVefPage::redraw()
{
    const EmailVefState &s = m_logic->state();
    m_send->setState(s.isCanSend, s.sendString);
    m_submit->setEnabled(!s.submitting);
}

void EmailVefPage::applyTheme()
{
    FundsFormParts::paintPanel(this);
    if (!m_logic->isCountingDown())
        m_logic->state().sendString = EmailCodeCountdown::idleText();
    redraw();
}
