/*
 * Shows the deletion dialog: the card to be deleted, the code rows and the submit button, with the
 * work left to EmailVefLogic. User actions reach the logic through the callbacks given to
 * EmailCodeRows, and its updates come back through redraw(). The head's close button and the
 * logic's closeRequested signal both end in close(), which releases the logic before dismissing
 * the panel. Texts that depend on the language or theme are set in applyTheme().
 */
#include "dialog/mine/bank_card/email_vef_page.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "dialog/mine/bank_card/card_form_parts.h"
#include "dialog/mine/bank_card/email_code_rows.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/overlay.h"
#include "widgets/raised_button.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"
#include "widgets/dialog_panel.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/widget_refresh.h"

namespace {
// Covers the card label and the column spacing below it: the label gets 34 - 12 = 22, and the
// panel becomes 190 + 34 = 224 high, so the rows beneath keep the room they have in a panel of
// 190.
constexpr int kEmailVefCardLine = 34;
} // namespace

EmailVefPage::EmailVefPage(std::chrono::milliseconds tick, QWidget *parent)
    : QWidget(parent)
    , m_logic(this, std::make_unique<EmailVefLogic>(tick))
{
    setObjectName(QStringLiteral("EmailVefPage"));
    // One line above the usual 190 names the card that goes.
    setFixedSize(350, 190 + kEmailVefCardLine);
    // Lets a click on the empty panel take the focus away from the code box.
    setFocusPolicy(Qt::ClickFocus);
    EmailVefLogic *logic = m_logic.get();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);
    column->addWidget(new MyAlertHeadPage(
        tr_("邮箱验证"), [this] { close(); }, this));
    m_card = DialogPanel::plainLabel(this, QString(), 13, "deletedCard");
    m_card->setContentsMargins(20, 0, 20, 0);
    m_card->setFixedHeight(kEmailVefCardLine - column->spacing());
    column->addWidget(m_card);

    // These are the starting values; later button states arrive through redraw(). The address is
    // masked for display only, as the logic sends the code to the full one in its state. The code
    // controller is passed by address because it belongs to the logic's state, not to this page.
    m_rows = new EmailCodeRows({ AppTool::emailStar(logic->state().email),
                                 &logic->state().codeController, logic->state().isCanSend,
                                 logic->state().sendString,
                                 [logic](const QString &text) { logic->changeSendCode(text); },
                                 [logic] { logic->sendEmailCode(); },
                                 [this, logic] {
                                     CardFormParts::finishEdit(this);
                                     logic->submitInfo();
                                 } },
                               this);
    column->addWidget(m_rows, 1);

    connect(logic, &EmailVefLogic::closeRequested, this, [this] { close(); });
    logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

EmailVefPage *EmailVefPage::open(std::chrono::milliseconds tick)
{
    auto *page = new EmailVefPage(tick);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    // Enter presses "提交" while it is enabled, as a click would.
    options.confirmButton = page->m_rows->submitButton();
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
    // The address and the card are fixed once the dialog is open, so only the button states and
    // the send text are passed on.
    m_rows->setState(s.isCanSend, s.sendString, s.submitting);
}

void EmailVefPage::applyTheme()
{
    FundsFormParts::paintPanel(this);
    // The bank and the number as the card list shows them.
    const auto &card = m_logic->state().selectCard;
    // Trimming below removes the joining blank when one part is missing: "ABC" with no number
    // gives "ABC " and is shown as "ABC". With no card the name is empty.
    const QString name
        = card ? QStringList { card->bankName, card->cardNo }.join(QLatin1Char(' ')) : QString();
    m_card->setText(tr_("删除银行卡：%s", { name.trimmed() }));
    FundsFormParts::setColor(m_card, QxColorConfig().color39);
    // The idle text depends on the language, so it is fetched again here. During a countdown the
    // field holds a text such as "42S", which must be left as it is. redraw() then hands the
    // result to the button.
    if (!m_logic->isCountingDown())
        m_logic->state().sendString = EmailCodeCountdown::idleText();
    redraw();
}
