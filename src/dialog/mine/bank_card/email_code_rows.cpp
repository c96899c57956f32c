/*
 * Lays out the address, the code box with its send button, and the submit button, and passes user
 * actions to the callbacks in Args. The typed code lives in the caller's text controller, and the
 * caller pushes later changes in through setEmail() and setState(). The widths are worked out from
 * the translated captions during construction, so the address field spans the same width as the
 * code box and button below it.
 */
#include "dialog/mine/bank_card/email_code_rows.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "dialog/mine/bank_card/card_form_parts.h"
#include "dialog/mine/bank_card/my_email_send_code_page.h"
#include "utils/translation/translate.h"
#include "widgets/dialog_panel.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/raised_button.h"

namespace {
// The caption column: 58 wide, or as wide as the captions of the current language need; the
// code box gives way, down to 105.
int captionWidth() { return DialogPanel::captionWidth({ "邮箱", "验证码" }, 14, 58); }
// Caption and box share 58 + 135 = 193: a caption of 80 leaves 113 for the box. A caption of 100
// would leave 93, which is raised to 105, so the row then grows by 12.
int codeWidth() { return std::max(105, 58 + 135 - captionWidth()); }
} // namespace

EmailCodeRows::EmailCodeRows(const Args &args, QWidget *parent)
    : QWidget(parent)
{
    const QxColorConfig colors;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    FieldDisablePage::Options emailOptions;
    emailOptions.textWidth = captionWidth();
    // The code box, the gap of 6 used in codeRow and 80 for the send button: 135 + 6 + 80 = 221
    // with the narrowest caption.
    emailOptions.fieldWidth = codeWidth() + 6 + 80;
    m_email = new FieldDisablePage(tr_("邮箱"), colors.color37, args.email, colors.color39,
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
    // The controller is dereferenced here, so Args::code must not be null, and the binding keeps
    // using it after this constructor returns.
    CardFormParts::bindLine(m_code, *args.code, args.onCodeEdited);
    m_send = new MyEmailSendCodePage(args.isCanSend, args.sendString, args.onSend, this);
    auto *codeRow = new QHBoxLayout;
    codeRow->setContentsMargins(0, 0, 0, 0);
    codeRow->setSpacing(6);
    codeRow->addWidget(m_code);
    codeRow->addWidget(m_send);
    codeRow->addStretch(1);
    column->addLayout(codeRow);
    column->addStretch(1);

    m_submit = CardFormParts::submitButton(this);
    // The connection stores its own copy of the callback, so Args itself may be a temporary.
    connect(m_submit, &QPushButton::clicked, this, args.onSubmit);
    column->addWidget(m_submit, 0, Qt::AlignHCenter);
}

void EmailCodeRows::setEmail(const QString &shown) { m_email->setValue(shown); }

void EmailCodeRows::setState(bool isCanSend, const QString &sendString, bool submitting)
{
    // `submitting` affects only "提交"; the send button follows isCanSend alone.
    m_send->setState(isCanSend, sendString);
    m_submit->setEnabled(!submitting);
}
