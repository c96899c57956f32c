/*
 * Builds a dialog with three amount rows and sends its submission through a callback that reports
 * back later. The constructor lays out mostly empty labels, and applyTheme, hooked to the widget
 * refresh, fills in their translated texts and colours. confirm locks the dialog, runs the
 * callback and waits for its answer: true dismisses the overlay, false unlocks the button for
 * another try.
 */
#include "widgets/finance_over_apply.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "utils/common/app_tool.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/dialog_panel.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {

// Same order as the values array in the constructor; applyTheme pairs caption and amount by index,
// so a change to one needs the other.
const char *const kRowKeys[] = { "当前本金", "罚息", "可取资金" };
}

FinanceOverApply::FinanceOverApply(Confirm onConfirm, const QString &currentMoney,
                                   const QString &penaltyInterest, const QString &drawTotal,
                                   QWidget *parent)
    : QWidget(parent)
    , m_onConfirm(std::move(onConfirm))
{
    setObjectName(QStringLiteral("financeOverApply"));
    setFixedSize(kWidth, kHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAlertHeadPage(
        tr_("融资终止申请"), [this] { kit::Overlay::dismiss(this); }, this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 14, 20, 18);
    body->setSpacing(8);
    column->addLayout(body, 1);
    m_text = DialogPanel::plainLabel(this, QString(), 13, "financeOverText");
    m_text->setWordWrap(true);
    body->addWidget(m_text);
    const QString values[] = { currentMoney, penaltyInterest, drawTotal };
    for (int i = 0; i < 3; ++i) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        QLabel *label = DialogPanel::plainLabel(this, QString(), 13);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel *colon = DialogPanel::plainLabel(this, QStringLiteral(": "), 13);
        // The amounts are formatted once, here. A later refresh changes their colour but not their
        // text.
        QLabel *amount = DialogPanel::plainLabel(this, AppTool::formatMoney(values[i]), 13);
        amount->setObjectName(QStringLiteral("amount%1").arg(i));
        // Ignoring the texts' own widths lets the 4 to 5 stretch alone divide the row, so the
        // colons line up in all three rows however long a caption or amount is.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        amount->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(label, 4);
        row->addWidget(colon);
        row->addWidget(amount, 5);
        // Captions and colons alternate in this list: row i has its caption at 2 * i and its colon
        // at 2 * i + 1.
        m_labels << label << colon;
        m_amounts << amount;
        body->addLayout(row);
    }
    m_note = DialogPanel::plainLabel(this, QString(), 12, "financeOverNote");
    m_note->setWordWrap(true);
    body->addWidget(m_note);
    m_question = DialogPanel::plainLabel(this, QString(), 13, "financeOverQuestion");
    m_question->setWordWrap(true);
    body->addWidget(m_question);
    body->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(30);
    buttons->addStretch(1);
    m_cancel = new RaisedButton("取消", this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_confirm = new RaisedButton("确定", this);
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    for (RaisedButton *b : { m_cancel, m_confirm }) {
        b->setMinimumWidth(80);
        b->setFixedHeight(28);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    body->addLayout(buttons);
    // Cancelling stays possible while a submission is running; it closes the dialog but does not
    // stop the submission.
    connect(m_cancel, &QPushButton::clicked, this, [this] { kit::Overlay::dismiss(this); });
    connect(m_confirm, &QPushButton::clicked, this, &FinanceOverApply::confirm);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

FinanceOverApply *FinanceOverApply::open(Confirm onConfirm, const QString &currentMoney,
                                         const QString &penaltyInterest, const QString &drawTotal)
{
    auto *page
        = new FinanceOverApply(std::move(onConfirm), currentMoney, penaltyInterest, drawTotal);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = true;
    options.confirmation = true;
    options.confirmButton = page->m_confirm;
    kit::Overlay::present(page, options);
    return page;
}

// Returns the formatted texts from the labels, not the strings passed to the constructor.
QStringList FinanceOverApply::amounts() const
{
    QStringList texts;
    for (const QLabel *label : m_amounts)
        texts << label->text();
    return texts;
}

void FinanceOverApply::confirm()
{
    // Drops a second confirmation while one is running. Without a callback nothing happens and the
    // dialog stays open.
    if (m_submitting || !m_onConfirm)
        return;
    // The lock is set before the callback runs, because the callback may report at once. Set
    // afterwards, it would undo the unlocking of an immediate refusal and leave the dialog stuck.
    m_submitting = true;
    m_confirm->setEnabled(false);
    // The answer can arrive after the dialog was cancelled or tapped away. The guarded pointer is
    // then null and the answer is dropped, where a captured this would dangle.
    QPointer<FinanceOverApply> self(this);
    m_onConfirm([self](bool ok) {
        if (!self)
            return;
        // On success the lock is left on, so nothing can be submitted again while the dialog goes
        // away.
        if (ok) {
            kit::Overlay::dismiss(self);
            return;
        }
        self->m_submitting = false;
        self->m_confirm->setEnabled(true);
    });
}

void FinanceOverApply::applyTheme()
{
    DialogPanel::paintBackground(this);
    const QxColorConfig colors;
    const bool chinese = !Messages::instance()->isEnglish();
    // The label is switched to rich text because line-height works only there. The text is
    // therefore escaped first, in both languages, so that a "<" in it shows as a character and
    // does not open a tag.
    const QString text = tr_("融资提示2").toHtmlEscaped();
    m_text->setTextFormat(Qt::RichText);
    m_text->setText(chinese ? QStringLiteral("<p style=\"line-height:170%\">%1</p>").arg(text)
                            : text);
    DialogPanel::setTextColor(m_text, colors.color39);
    // Row 1, for example, uses m_labels[2] for its caption, m_labels[3] for its colon and
    // m_amounts[1].
    for (int i = 0; i < 3; ++i) {
        m_labels[2 * i]->setText(tr_(kRowKeys[i]));
        DialogPanel::setTextColor(m_labels[2 * i], colors.color37);
        DialogPanel::setTextColor(m_labels[2 * i + 1], colors.color37);
        DialogPanel::setTextColor(m_amounts[i], colors.color39);
    }
    m_note->setText(tr_("*以上均为预估金额，仅供参考"));
    DialogPanel::setTextColor(m_note, QColor(0xFF8D9CAC));
    m_question->setText(tr_("是否确认提交融资提前终止申请？"));
    DialogPanel::setTextColor(m_question, colors.color39);
    m_cancel->setColors(colors.color45, colors.color39);
    m_confirm->setColors(QColor(0xFFF4B019), QColor(0xFF222222));
}
