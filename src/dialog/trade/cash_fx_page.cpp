#include "dialog/trade/cash_fx_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/ordered_json.h"
#include "kit/overlay.h"
#include "services/api/trade_submit_api.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {
const char *const kRowKeys[]
    = { "当前可提金额", "申请可提金额", "罚息2", "实际提现金额", "剩余本金" };

void toast(const QString &text)
{
    if (kit::Overlay *overlay = kit::Overlay::instance())
        overlay->toast(text);
}
} // namespace

CashFxPage::CashFxPage(int currencyIndex, const FxCashModel &fxCash, const QString &accountNo,
                       double amount, qint64 bankId, std::function<void()> onSuccess,
                       QWidget *parent)
    : QWidget(parent)
    , m_currencyIndex(currencyIndex)
    , m_fxCash(fxCash)
    , m_accountNo(accountNo)
    , m_amount(amount)
    , m_bankId(bankId)
    , m_onSuccess(std::move(onSuccess))
{
    setObjectName(QStringLiteral("cashFxDialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAlertHeadPage(
        tr_("提现罚息提示"), [this] { kit::Overlay::dismiss(this); }, this));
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
        QLabel *label = FundsFormParts::label(this, QString(), 13);
        QLabel *figure = FundsFormParts::label(this, shown[i], 13);
        figure->setObjectName(QStringLiteral("figure%1").arg(i));
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(label);
        row->addStretch(1);
        row->addWidget(figure);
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
    connect(m_submit, &QPushButton::clicked, this, &CashFxPage::submit);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

CashFxPage *CashFxPage::open(int currencyIndex, const FxCashModel &fxCash, const QString &accountNo,
                             double amount, qint64 bankId, std::function<void()> onSuccess)
{
    auto *page
        = new CashFxPage(currencyIndex, fxCash, accountNo, amount, bankId, std::move(onSuccess));
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}

QStringList CashFxPage::figures() const
{
    return FundsFormParts::penaltyFigures(m_fxCash.currentCash, m_amount, m_fxCash.interest,
                                          m_currencyIndex == 1 ? QStringLiteral("HKD")
                                                               : QStringLiteral("CNH"));
}

void CashFxPage::submit()
{
    if (m_submitting)
        return;
    m_submitting = true;
    m_submit->setEnabled(false);
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert(QStringLiteral("accountNo"), m_accountNo);
    body.insert(QStringLiteral("money"), m_amount);
    body.insert(QStringLiteral("bankId"), m_bankId);
    body.insert(QStringLiteral("currency"),
                m_currencyIndex == 1 ? QStringLiteral("HKD") : QStringLiteral("CNH"));
    QPointer<CashFxPage> self(this);
    TradeSubmitApi::cash(
        body,
        [self](const BaseResponse &) {
            if (!self)
                return;
            toast(tr_("提交成功"));
            std::function<void()> onSuccess = self->m_onSuccess;
            kit::Overlay::dismiss(self);
            if (onSuccess)
                onSuccess();
        },
        [self](const QString &message) {
            if (!self)
                return;
            self->m_submitting = false;
            self->m_submit->setEnabled(true);
            toast(message);
        });
}

void CashFxPage::applyTheme()
{
    setFixedWidth(Messages::instance()->isEnglish() ? 420 : 360);
    FundsFormParts::paintPanel(this);
    const QxColorConfig colors;
    m_text->setText(tr_(
        "按照合约，您申请的金额提现后，会产生罚息。本次出金审核通过后，罚息从您的提现金额中扣除"));
    FundsFormParts::setColor(m_text, colors.color39);
    for (int i = 0; i < 5; ++i) {
        m_rowLabels[i]->setText(tr_(kRowKeys[i]));
        FundsFormParts::setColor(m_rowLabels[i], colors.color37);
        FundsFormParts::setColor(m_rowFigures[i], QColor(0xFFF4B019));
    }
    m_note->setText(tr_("*以上均为预估金额，以审核结果为准"));
    FundsFormParts::setColor(m_note, colors.color44);
    m_question->setText(tr_("确认后，将为您提现，并根据您的剩余本金变更融资合同。\n是否确认提交?"));
    FundsFormParts::setColor(m_question, colors.color39);
    m_cancel->setColors(colors.color45, colors.color39);
    m_submit->setColors(QColor(0xFFF4B019), QColor(0xFF222222));
    adjustSize();
}
