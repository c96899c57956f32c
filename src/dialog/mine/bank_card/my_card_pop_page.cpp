/*
 * Builds the personal card form and mirrors the logic's state in it. Typed texts go straight to
 * the logic, while a tap on a drop-down calls one of its show methods, which answers with a signal
 * when the picker may open. openPicker() then places the matching list at that field. The pick
 * returns to the logic over the event bus and not through this page, and the logic's update()
 * leads to redraw(), which sets the values and swaps the region rows for the details box.
 */
#include "dialog/mine/bank_card/my_card_pop_page.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "dialog/mine/bank_card/card_form_parts.h"
#include "dialog/mine/bank_card/my_email_code_page.h"
#include "dialog/mine/bank_card/my_other_detail_pop_page.h"
#include "dialog/mine/bank_card/my_pop_card_list_page.h"
#include "dialog/mine/bank_card/my_pop_city_page.h"
#include "dialog/mine/bank_card/my_pop_country_page.h"
#include "dialog/mine/bank_card/my_pop_province_page.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/overlay.h"
#include "utils/translation/translate.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/my_bank_other_page.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"
#include "widgets/dialog_panel.h"

namespace {
// The caption column: 76 wide, or as wide as the captions of the current language need
// ("Card No."); the boxes keep their width and the form grows past 360 if it must.
int captionWidth()
{
    return DialogPanel::captionWidth(
        { "姓名", "卡号/账号", "开户行", "国家/地区", "开户省", "开户市", "开户支行" }, 14, 76);
}
// The boxes: 220 wide, or as wide as the longest hint of the current language needs to read
// whole ("Please enter your bank branch"): the box's left padding and borders and the 2 pixels
// the line edit keeps free on each side.
int cardPopFieldWidth()
{
    // Adds up to 17: a hint of 200 pixels needs 217 and keeps the box at 220, one of 210 widens it
    // to 227.
    constexpr int kHintRoom = 9 + 2 + 4 + 2;
    QFont font;
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    int widest = 220;
    for (const char *key : { "请输入卡号/账号", "请输入开户支行" })
        widest = std::max(widest, metrics.horizontalAdvance(tr_(key)) + kHintRoom);
    return widest;
}
} // namespace

MyCardPopPage::MyCardPopPage(QWidget *parent)
    : QWidget(parent)
    , m_logic(this)
{
    setObjectName(QStringLiteral("MyCardPopPage"));
    const int fieldWidth = cardPopFieldWidth();
    // With captions of 76 and boxes of 220 the sum is 336, so 360 holds; captions of 110 and boxes
    // of 240 make it 390. The height is fixed, so swapping rows for the details box does not
    // resize the dialog.
    setFixedSize(std::max(360, 20 + captionWidth() + fieldWidth + 20), 410);
    setFocusPolicy(Qt::ClickFocus);
    MyCardPopLogic *logic = m_logic.get();
    MyCardPopState &s = logic->state();
    const QxColorConfig colors;
    const int textWidth = captionWidth();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(12);
    column->addWidget(new MyAlertHeadPage(
        s.isModify ? tr_("修改银行卡") : tr_("添加银行卡"), [logic] { logic->closeDialog(); },
        this));

    // The name is shown but not edited here: it is read from the state once, and redraw() does not
    // set it again.
    FieldDisablePage::Options nameOptions;
    nameOptions.textWidth = textWidth;
    nameOptions.fieldWidth = fieldWidth;
    m_name = new FieldDisablePage(tr_("姓名"), colors.color37, s.realName, colors.color39,
                                  nameOptions, this);
    m_name->setObjectName(QStringLiteral("nameField"));
    column->addWidget(m_name);

    MyAlertFieldPage::Options cardOptions;
    cardOptions.textWidth = textWidth;
    cardOptions.fieldWidth = fieldWidth;
    cardOptions.isAccountNumber = true;
    cardOptions.textColor = colors.color37;
    // A tap into the card number takes the highlight off the details box.
    cardOptions.onTapBlock = [logic] { logic->changeOtherInfoBorderColor(false); };
    m_cardNo = new MyAlertFieldPage(tr_("卡号/账号"), tr_("请输入卡号/账号"), colors.color45,
                                    colors.color39, colors.color44, cardOptions, this);
    m_cardNo->setObjectName(QStringLiteral("cardNoField"));
    // Typed text passes through changeCardNumber(), which keeps cardNumber, the value that is
    // checked and sent, in step with the controller.
    CardFormParts::bindLine(m_cardNo, s.accountController,
                            [logic](const QString &text) { logic->changeCardNumber(text); });
    column->addWidget(m_cardNo);

    MyAlertButtonPage::Options dropOptions;
    dropOptions.textWidth = textWidth;
    dropOptions.fieldWidth = fieldWidth;
    dropOptions.fieldHeight = 28;
    // Capturing by reference works here because this builder is called only inside the
    // constructor. The tap handler it creates runs later and therefore copies what it needs,
    // including the pointer to the show method.
    const auto dropDown = [&](const char *label, const char *name, void (MyCardPopLogic::*show)()) {
        auto *field = new MyAlertButtonPage(
            tr_(label), QString(),
            [this, logic, show] {
                // The edit in a text box ends before the logic changes the state or opens a
                // picker.
                CardFormParts::finishEdit(this);
                (logic->*show)();
            },
            colors.color37, colors.color39, colors.color44, colors.color45, dropOptions, this);
        field->setObjectName(QString::fromUtf8(name));
        column->addWidget(field);
        return field;
    };
    m_bank = dropDown("开户行", "bankField", &MyCardPopLogic::showBankList);
    m_country = dropDown("国家/地区", "countryField", &MyCardPopLogic::showCountryList);
    m_province = dropDown("开户省", "provinceField", &MyCardPopLogic::showProvinceList);
    m_city = dropDown("开户市", "cityField", &MyCardPopLogic::showCityList);

    MyAlertFieldPage::Options branchOptions;
    branchOptions.textWidth = textWidth;
    branchOptions.fieldWidth = fieldWidth;
    branchOptions.textColor = colors.color37;
    m_branch = new MyAlertFieldPage(tr_("开户支行"), tr_("请输入开户支行"), colors.color45,
                                    colors.color39, colors.color44, branchOptions, this);
    m_branch->setObjectName(QStringLiteral("branchField"));
    // Shares changeBranchNameValue() with the details box; the logic picks the controller by the
    // kind of bank.
    CardFormParts::bindLine(m_branch, s.bankController,
                            [logic](const QString &text) { logic->changeBranchNameValue(text); });
    column->addWidget(m_branch);

    // Built for either kind of bank and shown by redraw() only for an other bank, so a change of
    // bank needs no rebuilding.
    m_detail = new MyBankOtherPage(
        false,
        [this, logic] {
            CardFormParts::finishEdit(this);
            logic->showOtherDetail();
        },
        [logic] { logic->changeOtherInfoBorderColor(true); },
        [logic](const QString &text) {
            // The box is emptied when another bank is picked: only an other bank's details
            // count.
            if (logic->state().isOtherBank)
                logic->changeBranchNameValue(text);
        },
        this);
    m_detail->setObjectName(QStringLiteral("detailField"));
    // The callback is empty because typed details already reach the logic through the text handler
    // given to the box above.
    CardFormParts::bindPlain(m_detail->controller(), s.detailController, {});
    column->addWidget(m_detail);
    // Takes up the spare height, so the submit button stays at the bottom whichever rows are
    // visible.
    column->addStretch(1);

    m_submit = CardFormParts::submitButton(this);
    connect(m_submit, &QPushButton::clicked, this, [this, logic] {
        // Comes first so that the logic checks the state as it is after the edit has ended.
        CardFormParts::finishEdit(this);
        logic->submitCard();
    });
    column->addWidget(m_submit, 0, Qt::AlignHCenter);

    connect(logic, &MyCardPopLogic::pickerRequested, this, &MyCardPopPage::openPicker);
    connect(logic, &MyCardPopLogic::otherDetailRequested, this,
            [this] { MyOtherDetailPopPage::show(this); });
    connect(logic, &MyCardPopLogic::closeRequested, this, [this] { close(); });
    // Uses nothing of the page, because submitCard() asks the form to close before it emits this
    // signal.
    connect(logic, &MyCardPopLogic::emailStepRequested, this,
            [](const ReqAddBankCard &request) { MyEmailCodePage::open(request); });
    // Bound last: redraw() touches the drop-downs, the branch and the details box, which must all
    // exist by then. The theme handler below ends in redraw() too.
    logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

MyCardPopPage *MyCardPopPage::open()
{
    // Has no parent; ownership goes to the overlay, which deletes the panel after it is dismissed.
    auto *page = new MyCardPopPage();
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    // Enter presses the submit while it is enabled, as a click would.
    options.confirmButton = page->m_submit;
    kit::Overlay::present(page, options);
    return page;
}

void MyCardPopPage::openPicker(MyCardPopLogic::Picker picker)
{
    // The lists are read at the moment of opening. For provinces that is the reply just stored by
    // showProvinceList(), for cities the children of the province last taken.
    const MyCardPopState &s = m_logic->state();
    switch (picker) {
    case MyCardPopLogic::Picker::Bank:
        MyPopCardListPage::showAt(m_bank->locationKey(), s.bankCardList);
        break;
    case MyCardPopLogic::Picker::Country:
        MyPopCountryPage::showAt(m_country->locationKey(), s.countryList);
        break;
    case MyCardPopLogic::Picker::Province:
        MyPopProvincePage::showAt(m_province->locationKey(), s.provinceList);
        break;
    case MyCardPopLogic::Picker::City:
        MyPopCityPage::showAt(m_city->locationKey(), s.cityList);
        break;
    }
}

void MyCardPopPage::close()
{
    // The controller ends now (its picker subscriptions with it), not when the overlay
    // deletes the panel.
    kit::releaseRegistrations(this);
    kit::Overlay::dismiss(this);
}

void MyCardPopPage::mousePressEvent(QMouseEvent *event)
{
    // A press on the panel beside the boxes ends the edit as well, before the usual handling.
    CardFormParts::finishEdit(this);
    QWidget::mousePressEvent(event);
}

void MyCardPopPage::redraw()
{
    // The text boxes are left out, since their text follows the controllers they are bound to.
    const MyCardPopState &s = m_logic->state();
    m_bank->setValue(s.bankName);
    m_country->setValue(s.country);
    m_province->setValue(s.province);
    m_city->setValue(s.city);
    // The casts give the list one element type, as the branch is of another class than the three
    // drop-downs. For an other bank these four rows hide and the details box shows; for a normal
    // bank it is the other way round.
    for (QWidget *row : { static_cast<QWidget *>(m_country), static_cast<QWidget *>(m_province),
                          static_cast<QWidget *>(m_city), static_cast<QWidget *>(m_branch) })
        row->setVisible(!s.isOtherBank);
    m_detail->setVisible(s.isOtherBank);
    m_detail->setHighlighted(s.isOtherInfoFocus);
}

void MyCardPopPage::applyTheme()
{
    FundsFormParts::paintPanel(this);
    // Sets values, visible rows and highlight again on the repainted panel; the size stays fixed,
    // so nothing needs adjusting.
    redraw();
}
