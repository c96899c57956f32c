/*
 * Shows the two expiry options and the confirm button for one contract. A tap goes to the
 * controller, whose update leads to redraw, and redraw marks the selection and enables or disables
 * the button. Confirming hands the contract and the caller's callback to the controller; its
 * closeRequested signal then dismisses the page.
 */
#include "dialog/finance/finance_expire_way/finance_expire_way_page.h"

#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "dialog/finance/finance_expire_way/expire_radio_button.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/overlay.h"
#include "utils/translation/translate.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

// The record is copied, so the caller's own may change or vanish while the dialog is open. A saved
// way reaches the caller through the callback; m_record is not altered here.
FinanceExpireWayPage::FinanceExpireWayPage(std::function<void(int)> onExpireChanged,
                                           const RespFinanceRecord &record, QWidget *parent)
    : QWidget(parent)
    , m_logic(this)
    , m_record(record)
    , m_onExpireChanged(std::move(onExpireChanged))
{
    setObjectName(QStringLiteral("FinanceExpireWayPage"));
    setFixedSize(390, 330);
    FinanceExpireWayLogic *logic = m_logic.get();
    // Each opening starts from the contract's own way.
    logic->state().partIndex = -1;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(16);
    auto *head = new MyAlertHeadPage(
        tr_("选择到期方式"), [logic] { logic->getExpireCanCel(); }, this);
    head->setFixedHeight(38);
    column->addWidget(head);

    // The selection is asked for after the reset above, so the first mark is the contract's own
    // way and not an earlier tap.
    m_options = new ExpireRadioButton(
        logic->selection(m_record), [logic](int value) { logic->getChange(value); }, this);
    m_options->setObjectName(QStringLiteral("expireOptions"));
    m_options->setContentsMargins(20, 0, 20, 0);
    column->addWidget(m_options);
    column->addStretch(1);

    m_confirm = new RaisedButton("确定", this);
    m_confirm->setObjectName(QStringLiteral("expireConfirm"));
    m_confirm->setFixedSize(85, 30);
    connect(m_confirm, &QPushButton::clicked, logic, [this, logic] {
        // The callback is passed on without a move: after a refusal the button can be pressed
        // again and needs it once more.
        logic->renewalLevelRecord(m_record, m_onExpireChanged);
    });
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);

    // Both the close icon and a finished save end here, through getExpireCanCel.
    connect(logic, &FinanceExpireWayLogic::closeRequested, this,
            [this] { kit::Overlay::dismiss(this); });
    logic->bind(QString(), this, [this] { redraw(); });
    // Comes after the options and the button are made, because the refresh uses both. The title is
    // set again here, so it follows a change of language.
    WidgetRefresh::attach(this, [this, head] {
        FundsFormParts::paintPanel(this);
        head->setTitle(tr_("选择到期方式"));
        m_options->applyTheme();
        m_confirm->setColors(QxColorConfig().color42, QColor(0xFF222222));
        redraw();
    });
}

FinanceExpireWayPage *FinanceExpireWayPage::open(std::function<void(int)> onExpireChanged,
                                                 const RespFinanceRecord &record)
{
    auto *page = new FinanceExpireWayPage(std::move(onExpireChanged), record);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}

// Derives both widgets from the state alone. While a save is out the button is disabled, and a
// refused save enables it again through the same path.
void FinanceExpireWayPage::redraw()
{
    m_options->setGroupValue(logic()->selection(m_record));
    m_confirm->setEnabled(!logic()->state().submitting);
}
