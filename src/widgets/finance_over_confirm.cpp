/*
 * Shows a letter of five paragraphs filled from a FinanceOverLetter. The constructor creates empty
 * labels and keeps a copy of the letter, because applyTheme composes all the texts again on each
 * refresh, in the language then in use. The same pass sets the width, the colours and the heights,
 * so the dialog changes size with the language.
 */
#include "widgets/finance_over_confirm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "utils/common/app_tool.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/dialog_panel.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/widget_refresh.h"

FinanceOverConfirm::FinanceOverConfirm(const FinanceOverLetter &letter, QWidget *parent)
    : QWidget(parent)
    , m_letter(letter)
{
    setObjectName(QStringLiteral("financeOverConfirm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAlertHeadPage(
        tr_("融资提前终止确认书"), [this] { kit::Overlay::dismiss(this); }, this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 14, 20, 20);
    body->setSpacing(12);
    column->addLayout(body);
    // Five labels for the five texts in applyTheme, which matches them by index; the two counts
    // have to change together.
    for (int i = 0; i < 5; ++i) {
        QLabel *p = DialogPanel::plainLabel(this, QString(), 13);
        p->setObjectName(QStringLiteral("letterParagraph%1").arg(i));
        p->setWordWrap(true);
        m_paragraphs << p;
        body->addWidget(p);
    }
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

FinanceOverConfirm *FinanceOverConfirm::open(const FinanceOverLetter &letter,
                                             bool dismissOnTapOutside)
{
    auto *page = new FinanceOverConfirm(letter);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = dismissOnTapOutside;
    kit::Overlay::present(page, options);
    return page;
}

// Reads the text stored in the "plain" property, since the label's own text carries the indent
// from the second paragraph on.
QStringList FinanceOverConfirm::paragraphs() const
{
    QStringList texts;
    for (const QLabel *p : m_paragraphs)
        texts << p->property("plain").toString();
    return texts;
}

void FinanceOverConfirm::applyTheme()
{
    const bool english = Messages::instance()->isEnglish();
    // This has to come before the paragraphs are measured, as their heights are worked out from
    // width().
    setFixedWidth(english ? 500 : 390); // the English title is long
    DialogPanel::paintBackground(this);
    const QxColorConfig colors;
    const QStringList texts {
        tr_("尊敬的%s客户", { m_letter.realName }),
        tr_("您好!"),
        tr_("融资终止时间说明", { m_letter.stopDate }),
        tr_("融资终止罚息说明",
            { AppTool::formatMoney(m_letter.currentMoney),
              AppTool::formatMoney(m_letter.penaltyInterest),
              AppTool::formatMoney(m_letter.drawTotal) }),
        tr_("请您确认以上信息, 谢谢"),
    };
    // Plain text: the name and the date come from the server.
    const QString indent = QStringLiteral("    ");
    for (int i = 0; i < 5; ++i) {
        m_paragraphs[i]->setProperty("plain", texts[i]);
        m_paragraphs[i]->setText((i == 0 ? QString() : indent) + texts[i]);
        DialogPanel::setTextColor(m_paragraphs[i], colors.color39);
        // Wrapped labels of a fixed-width dialog: reserve the height of the wrapped text.
        m_paragraphs[i]->setMinimumHeight(m_paragraphs[i]->heightForWidth(width() - 40));
    }
    // Comes last, so that the dialog's height takes in all the new minimum heights.
    adjustSize();
}
