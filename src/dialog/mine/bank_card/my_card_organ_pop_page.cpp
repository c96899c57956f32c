/*
 * Lays out the institution account form from a local table of six rows, each tying one box to a
 * text controller in the logic's state. The logic is a member, so its state exists before the
 * constructor body reads the title flag and the texts from it. A click on the submit button hands
 * over to the logic, which answers with signals that close the page or open the e-mail step.
 * Closing releases the logic first and dismisses the panel second.
 */
#include "dialog/mine/bank_card/my_card_organ_pop_page.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "dialog/mine/bank_card/card_form_parts.h"
#include "dialog/mine/bank_card/my_email_code_page.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/overlay.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"
#include "widgets/dialog_panel.h"

MyCardOrganPopPage::MyCardOrganPopPage(QWidget *parent)
    : QWidget(parent)
    , m_logic(this)
{
    setObjectName(QStringLiteral("MyCardOrganPopPage"));
    const bool chinese = Messages::instance()->currentLocale() == QStringLiteral("zh_CN");
    // The caption column is as wide as the captions of the current language need ("Routing
    // Number"); the form grows with it.
    const int textWidth = DialogPanel::captionWidth(
        { "银行账户名", "银行账号", "银行名称", "SWIFT代码", "汇款路径号码", "银行地址" }, 14,
        chinese ? 100 : 125);
    const int fieldWidth = chinese ? 220 : 245;
    // There are 20 pixels on each side. A caption column of 100 in Chinese gives 20 + 100 + 220 +
    // 20 = 360, and one of 125 otherwise gives 20 + 125 + 245 + 20 = 410; a column of 140 widens
    // the latter to 425 + 5 - 5 + 0 = 425 only when the boxes are 245 wide.
    setFixedWidth(std::max(chinese ? 360 : 410, 20 + textWidth + fieldWidth + 20));
    // Lets a click on the bare panel take the keyboard focus away from a box.
    setFocusPolicy(Qt::ClickFocus);
    MyCardOrganPopLogic *logic = m_logic.get();
    MyCardOrganPopState &s = logic->state();
    const QxColorConfig colors;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(12);
    column->addWidget(new MyAlertHeadPage(
        s.isModify ? tr_("修改银行卡") : tr_("添加银行卡"), [this] { close(); }, this));

    struct Box
    {
        kit::TextController *controller;
        const char *label;
        const char *hint;
        const char *name;
        bool accountNumber; // digits and letters as typed
    };
    const Box boxes[] = {
        { &s.bankAccountVC, "银行账户名", "请输入银行账户名", "bankAccountField", false },
        { &s.bankNumberVC, "银行账号", "请输入银行账号", "bankNumberField", true },
        { &s.bankNameVC, "银行名称", "请输入银行名称", "bankNameField", false },
        { &s.swiftCodeVC, "SWIFT代码", "请输入SWIFT代码", "swiftCodeField", false },
        { &s.routeVC, "汇款路径号码", "请输入汇款路径号码", "routeField", false },
        { &s.bankAddressVC, "银行地址", "请输入银行地址", "bankAddressField", false },
    };
    for (const Box &box : boxes) {
        MyAlertFieldPage::Options options;
        options.textWidth = textWidth;
        options.fieldWidth = fieldWidth;
        options.isAccountNumber = box.accountNumber;
        options.maxTextCount = 20;
        options.textColor = colors.color37;
        auto *field = new MyAlertFieldPage(tr_(box.label), tr_(box.hint), colors.color45,
                                           colors.color39, colors.color44, options, this);
        field->setObjectName(QString::fromUtf8(box.name));
        // Copied out of the row because the table is gone once the constructor returns, while the
        // controller lives on in the logic's state.
        kit::TextController *controller = box.controller;
        CardFormParts::bindLine(field, *controller,
                                [controller](const QString &text) { controller->setText(text); });
        m_fields << field;
        column->addWidget(field);
    }

    m_submit = CardFormParts::submitButton(this);
    connect(m_submit, &QPushButton::clicked, this, [this, logic] {
        // Runs before the check, so that whatever ending the edit does to the state is there when
        // submit() reads it.
        CardFormParts::finishEdit(this);
        logic->submit();
    });
    column->addSpacing(4);
    column->addWidget(m_submit, 0, Qt::AlignHCenter);

    connect(logic, &MyCardOrganPopLogic::closeRequested, this, [this] { close(); });
    // Captures nothing of the page: the request comes with the signal, so the step can open while
    // this form goes away.
    connect(logic, &MyCardOrganPopLogic::emailStepRequested, this,
            [](const ReqAddOrganBankCard &request) { MyEmailCodePage::open(request); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

MyCardOrganPopPage *MyCardOrganPopPage::open()
{
    // Made without a parent; the overlay takes the panel over and deletes it.
    auto *page = new MyCardOrganPopPage();
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    // Enter presses the submit while it is enabled, as a click would.
    options.confirmButton = page->m_submit;
    kit::Overlay::present(page, options);
    return page;
}

void MyCardOrganPopPage::close()
{
    kit::releaseRegistrations(this);
    kit::Overlay::dismiss(this);
}

void MyCardOrganPopPage::mousePressEvent(QMouseEvent *event)
{
    CardFormParts::finishEdit(this);
    QWidget::mousePressEvent(event);
}

void MyCardOrganPopPage::applyTheme()
{
    FundsFormParts::paintPanel(this);
    // The width is fixed in the constructor, so this only fits the height to the rows.
    adjustSize();
}
