#include "dialog/mine/transfer_fx_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/overlay.h"
#include "services/api/account_transfer_api.h"
#include "utils/translation/translate.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {
const char *const kRowKeys[]
    = { "当前可转金额", "申请转账金额", "罚息2", "实际转账金额", "剩余本金" };

void toast(const QString &text)
{
    if (kit::Overlay *overlay = kit::Overlay::instance())
        overlay->toast(text);
}
} // namespace

TransferFxPage::TransferFxPage(const ReqAccountTransfer &transfer, std::function<void()> onSuccess,
                               const FxCashModel &fxCash, QWidget *parent)
    : QWidget(parent)
    , m_transfer(transfer)
    , m_onSuccess(std::move(onSuccess))
    , m_fxCash(fxCash)
{
    setObjectName(QStringLiteral("transferFxDialog"));
    setFixedWidth(360);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAlertHeadPage(
        tr_("转账罚息提示"), [this] { kit::Overlay::dismiss(this); }, this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 16, 20, 20);
    body->setSpacing(10);
    column->addLayout(body);
    m_text = FundsFormParts::label(this, QString(), 13, "penaltyText");
    m_text->setWordWrap(true);
    body->addWidget(m_text);
    const QStringList shown = figures();
    for (int i = 0; i < 5; ++i) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        QLabel *label = FundsFormParts::label(this, QString(), 13);
        QLabel *figure = FundsFormParts::label(this, shown[i], 13);
        figure->setObjectName(QStringLiteral("figure%1").arg(i));
        row->addWidget(label);
        row->addWidget(figure);
        row->addStretch(1);
        m_rowLabels << label;
        m_rowFigures << figure;
        body->addLayout(row);
    }
    m_note = FundsFormParts::label(this, QString(), 12);
    m_note->setWordWrap(true);
    body->addWidget(m_note);
    m_question = FundsFormParts::label(this, QString(), 13, "question");
    m_question->setWordWrap(true);
    body->addWidget(m_question);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(30);
    buttons->addStretch(1);
    m_cancel = new RaisedButton("取消", this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_submit = new RaisedButton("提交申请", this);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    for (RaisedButton *b : { m_cancel, m_submit }) {
        b->setMinimumWidth(80);
        b->setFixedHeight(28);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    body->addSpacing(6);
    body->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, [this] { kit::Overlay::dismiss(this); });
    connect(m_submit, &QPushButton::clicked, this, &TransferFxPage::submit);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

TransferFxPage *TransferFxPage::open(const ReqAccountTransfer &transfer,
                                     std::function<void()> onSuccess, const FxCashModel &fxCash)
{
    auto *page = new TransferFxPage(transfer, std::move(onSuccess), fxCash);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}

QStringList TransferFxPage::figures() const
{
    return FundsFormParts::penaltyFigures(m_fxCash.currentCash, m_transfer.money, m_fxCash.interest,
                                          m_transfer.currency);
}

void TransferFxPage::submit()
{
    if (m_submitting)
        return;
    m_submitting = true;
    m_submit->setEnabled(false);
    QPointer<TransferFxPage> self(this);
    AccountTransferApi::transferSubmit(
        m_transfer,
        [self](const QJsonValue &) {
            if (!self)
                return;
            toast(tr_("提交成功"));
            std::function<void()> onSuccess = self->m_onSuccess;
            kit::Overlay::dismiss(self);
            if (onSuccess)
                onSuccess();
        },
        [self](const BaseResponse &envelope) {
            if (!self)
                return;
            self->m_submitting = false;
            self->m_submit->setEnabled(true);
            toast(envelope.msg);
        });
}

void TransferFxPage::applyTheme()
{
    FundsFormParts::paintPanel(this);
    const QxColorConfig colors;
    m_text->setText(tr_(
        "按照合约，您申请的金额转账后，会产生罚息。本次转账审核通过后，罚息从您的提现金额中扣除"));
    FundsFormParts::setColor(m_text, colors.color39);
    for (int i = 0; i < 5; ++i) {
        m_rowLabels[i]->setText(tr_(kRowKeys[i]));
        FundsFormParts::setColor(m_rowLabels[i], colors.color37);
        FundsFormParts::setColor(m_rowFigures[i], QColor(0xFFF4B019));
    }
    m_note->setText(tr_("*以上均为预估金额，以审核结果为准"));
    FundsFormParts::setColor(m_note, colors.color44);
    m_question->setText(tr_("确认后，将为您转账。\n是否确认提交?"));
    FundsFormParts::setColor(m_question, colors.color39);
    m_cancel->setColors(colors.color45, colors.color39);
    m_submit->setColors(QColor(0xFFF4B019), QColor(0xFF222222));
    adjustSize();
}
