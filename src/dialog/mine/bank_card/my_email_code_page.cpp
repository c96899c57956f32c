/*
 * Builds the e-mail code dialog and wires it to the controller it owns through `m_logic`. Input
 * goes from the rows to MyEmailCodeLogic, and the resulting state comes back through redraw(),
 * which copies it into the rows. Each open() overload fills one of the two requests and passes the
 * matching flag, then present() hands the finished panel to the overlay. The head's close button
 * and the controller's closeRequested both end in close(), which releases the controller before
 * the panel is dismissed.
 */
#include "dialog/mine/bank_card/my_email_code_page.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include "dialog/mine/bank_card/card_form_parts.h"
#include "dialog/mine/bank_card/email_code_rows.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/overlay.h"
#include "widgets/raised_button.h"
#include "utils/translation/translate.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/widget_refresh.h"

MyEmailCodePage::MyEmailCodePage(bool isOrgan, std::optional<ReqAddBankCard> reqAddBankCard,
                                 std::optional<ReqAddOrganBankCard> reqAddOrganBankCard,
                                 std::chrono::milliseconds tick, QWidget *parent)
    : QWidget(parent)
    , m_logic(this, std::make_unique<MyEmailCodeLogic>(tick))
    , m_isOrgan(isOrgan)
    , m_reqAddBankCard(std::move(reqAddBankCard))
    , m_reqAddOrganBankCard(std::move(reqAddOrganBankCard))
{
    setObjectName(QStringLiteral("emailCodeDialog"));
    setFixedSize(350, 190);
    // Lets a click on the panel's own area take the focus, and so take it away from the code box.
    setFocusPolicy(Qt::ClickFocus);
    MyEmailCodeLogic *logic = m_logic.get();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);
    column->addWidget(new MyAlertHeadPage(
        tr_("邮箱验证"), [this] { close(); }, this));

    // The rows get a pointer into the controller's state and callbacks holding the raw `logic`
    // pointer, so they depend on the controller that close() releases.
    m_rows = new EmailCodeRows({ QString(), &logic->state().codeController,
                                 logic->state().isCanSend, logic->state().sendString,
                                 [logic](const QString &text) { logic->changeSendCode(text); },
                                 [logic] { logic->sendEmailCode(); },
                                 [this, logic] {
                                     CardFormParts::finishEdit(this);
                                     // The flag and the filled request must agree, otherwise
                                     // neither branch runs and nothing is sent. The request is
                                     // passed by value, so the stored one stays unchanged for
                                     // another try with a new code after a refusal.
                                     if (m_isOrgan && m_reqAddOrganBankCard)
                                         logic->submitOrganInfo(*m_reqAddOrganBankCard);
                                     else if (!m_isOrgan && m_reqAddBankCard)
                                         logic->submitInfo(*m_reqAddBankCard);
                                 } },
                               this);
    column->addWidget(m_rows, 1);

    connect(logic, &MyEmailCodeLogic::closeRequested, this, [this] { close(); });
    logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

MyEmailCodePage *MyEmailCodePage::present(MyEmailCodePage *page)
{
    // The constructor has already built `m_rows`, so its submit button exists when the options
    // take it.
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    // Enter presses "提交" while it is enabled, as a click would.
    options.confirmButton = page->m_rows->submitButton();
    kit::Overlay::present(page, options);
    return page;
}

MyEmailCodePage *MyEmailCodePage::open(const ReqAddBankCard &request,
                                       std::chrono::milliseconds tick)
{
    return present(new MyEmailCodePage(false, request, std::nullopt, tick));
}

MyEmailCodePage *MyEmailCodePage::open(const ReqAddOrganBankCard &request,
                                       std::chrono::milliseconds tick)
{
    return present(new MyEmailCodePage(true, std::nullopt, request, tick));
}

void MyEmailCodePage::close()
{
    // The controller (and its countdown) ends now, not when the overlay deletes the panel.
    kit::releaseRegistrations(this);
    kit::Overlay::dismiss(this);
}

void MyEmailCodePage::mousePressEvent(QMouseEvent *event)
{
    // Reached for clicks that no child widget consumed: pressing beside the code box ends the
    // edit.
    CardFormParts::finishEdit(this);
    QWidget::mousePressEvent(event);
}

void MyEmailCodePage::redraw()
{
    const MyEmailCodeState &s = m_logic->state();
    m_rows->setEmail(s.showEmail);
    m_rows->setState(s.isCanSend, s.sendString, s.submitting);
}

void MyEmailCodePage::applyTheme()
{
    FundsFormParts::paintPanel(this);
    // The label is a stored string, so a refresh has to fetch the idle text anew. During a
    // countdown the stored text is left alone, as the idle label would otherwise replace the
    // remaining time. It is set before redraw() so the rows receive it at once.
    if (!m_logic->isCountingDown())
        m_logic->state().sendString = EmailCodeCountdown::idleText();
    redraw();
}
