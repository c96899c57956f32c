/*
 * Builds the transfer form row by row and ties it to its controller. Taps and edits call the
 * logic, which changes the state and announces an update, and redraw then copies the state into
 * the widgets. The amount and remark fields take another path and follow their text controllers
 * directly. Signals from the logic close the dialog, open the account picker or open the penalty
 * confirmation. applyTheme sets colours and translated texts and ends with a redraw.
 */
#include "dialog/mine/my_transfer_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "dialog/mine/choose_box_page.h"
#include "dialog/mine/my_transfer_pop_page.h"
#include "dialog/mine/transfer_fx_page.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/overlay.h"
#include "utils/translation/translate.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"
#include "widgets/dialog_panel.h"

namespace {
// The field follows its controller (with the separators the controller adds, the caret at the
// end); edits go to `changed`.
void bindField(MyAlertFieldPage *field, kit::TextController &controller,
               std::function<void(const QString &)> changed)
{
    QLineEdit *edit = field->controller();
    field->setText(controller.text());
    // QLineEdit emits textEdited for the user's edits but not for setText, so text written back by
    // the controller does not return here as a new edit.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [changed](const QString &text) { changed(text); });
    // The line edit is the context object, so the connection ends with it. The controller is held
    // by reference and has to stay in place for as long as it can emit, which is why it lives in
    // the logic's state.
    QObject::connect(&controller, &kit::TextController::changed, edit, [field, edit, &controller] {
        // Equal text is left alone, which keeps the caret in place when a digit typed in the
        // middle needs no reformatting.
        if (edit->text() == controller.text())
            return;
        field->setText(controller.text());
        edit->setCursorPosition(int(edit->text().size()));
    });
}
} // namespace

namespace {

// The caption column: 76 wide, or as wide as the captions of the current language need
// ("Transfer Amount"). The boxes keep their width, so that an account ("ORG1801A 总账户") reads
// whole; the dialog, 360 wide in Chinese, grows with the captions.
int captionWidth()
{
    return DialogPanel::captionWidth(
        { "姓名", "转出账号", "转出币种", "转出金额", "转入账号", "备注" }, 14, 76);
}
constexpr int kTransferBoxWidth = 220;
int boxWidth() { return kTransferBoxWidth; }
// Takes out the 76 already counted in 360 and adds the real caption width: captions of 100 give
// 384, captions of 76 give 360.
int dialogWidth() { return 360 - 76 + captionWidth(); }

} // namespace

MyTransferPage::MyTransferPage(QWidget *parent)
    : QWidget(parent)
    , m_logic(this)
{
    setObjectName(QStringLiteral("transferDialog"));
    setFixedWidth(dialogWidth());
    // A click on the bare panel can give focus to the dialog itself, so the fields do not hold on
    // to it.
    setFocusPolicy(Qt::ClickFocus);
    MyTransferLogic *logic = m_logic.get();
    MyTransferState &s = logic->state();
    const QxColorConfig colors;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(12);
    column->addWidget(new MyAlertHeadPage(
        tr_("机构内转"), [logic] { logic->closeTransferDialog(); }, this));

    const int textWidth = captionWidth();
    const int fieldWidth = boxWidth();

    FieldDisablePage::Options nameOptions;
    nameOptions.textWidth = textWidth;
    nameOptions.fieldWidth = fieldWidth;
    m_name = new FieldDisablePage(tr_("姓名"), colors.color37, QString(), colors.color39,
                                  nameOptions, this);
    m_name->setObjectName(QStringLiteral("transferName"));
    column->addWidget(m_name);

    MyAlertButtonPage::Options dropOptions;
    dropOptions.fieldHeight = 28;
    dropOptions.textWidth = textWidth;
    dropOptions.fieldWidth = fieldWidth;
    // The press comes back to this class by way of the logic: transferClick records the side, then
    // emits pickerRequested, which runs openPicker.
    m_out = new MyAlertButtonPage(
        tr_("转出账号"), QString(), [logic] { logic->transferClick(true); }, colors.color37,
        colors.color39, colors.color44, colors.color45, dropOptions, this);
    m_out->setObjectName(QStringLiteral("outAccount"));
    column->addWidget(m_out);

    auto *currency = new QHBoxLayout;
    currency->setContentsMargins(20, 0, 0, 0);
    currency->setSpacing(0);
    // This label has no translation: it shows as written in both languages.
    m_currencyLabel = FundsFormParts::label(this, QStringLiteral("转出币种"), 14);
    m_currencyLabel->setFixedWidth(textWidth);
    currency->addWidget(m_currencyLabel);
    // The values 1 and 2 have to match currencyIndex in the state and the mapping in currencyCode.
    // The state starts at 0, which belongs to neither tile.
    for (const auto &[code, value] : { std::pair { "HKD", 1 }, { "CNH", 2 } }) {
        auto *tile = new ChooseBoxPage(
            QString::fromUtf8(code), 80, value, s.currencyIndex,
            [logic](int v) { logic->getTransferIndex(v); }, this);
        tile->setObjectName(QStringLiteral("currency") + QString::fromUtf8(code));
        m_currency << tile;
        currency->addWidget(tile);
    }
    currency->addStretch(1);
    column->addLayout(currency);

    auto *reference = new QHBoxLayout;
    reference->setContentsMargins(20, 0, 0, 0);
    reference->setSpacing(10);
    // Both labels start without text: applyTheme writes the caption and redraw writes the amount.
    m_referenceLabel = FundsFormParts::label(this, QString(), 14);
    m_reference = FundsFormParts::label(this, QString(), 14, "reference");
    m_reference->setFixedHeight(26);
    reference->addWidget(m_referenceLabel);
    reference->addWidget(m_reference);
    reference->addStretch(1);
    column->addLayout(reference);

    MyAlertFieldPage::Options moneyOptions;
    moneyOptions.textWidth = textWidth;
    moneyOptions.fieldWidth = fieldWidth;
    moneyOptions.isNumber = true;
    moneyOptions.isDecimal = true;
    moneyOptions.digitInt = 2;
    moneyOptions.maxTextCount = 20;
    moneyOptions.isSuffer = true;
    moneyOptions.sufferName = QString();
    moneyOptions.textColor = colors.color37;
    m_money = new MyAlertFieldPage(tr_("转出金额"), tr_("请输入"), colors.color45, colors.color39,
                                   colors.color44, moneyOptions, this);
    m_money->setObjectName(QStringLiteral("transferMoney"));
    bindField(m_money, s.moneyController,
              [logic](const QString &text) { logic->changeMoneyValue(text); });
    column->addWidget(m_money);

    // Same path as the out box but with false, so that chooseAccount fills the receiving side.
    m_in = new MyAlertButtonPage(
        tr_("转入账号"), QString(), [logic] { logic->transferClick(false); }, colors.color37,
        colors.color39, colors.color44, colors.color45, dropOptions, this);
    m_in->setObjectName(QStringLiteral("inAccount"));
    column->addWidget(m_in);

    MyAlertFieldPage::Options remarkOptions;
    remarkOptions.textWidth = textWidth;
    remarkOptions.fieldWidth = fieldWidth;
    remarkOptions.maxTextCount = 20;
    remarkOptions.textColor = colors.color37;
    m_remark = new MyAlertFieldPage(tr_("备注"), tr_("选填"), colors.color45, colors.color39,
                                    colors.color44, remarkOptions, this);
    m_remark->setObjectName(QStringLiteral("transferRemark"));
    // The remark is kept twice, in the controller that mirrors the field and in the string that
    // subMit sends. changeRemarkValue writes only the string, so the controller is set here;
    // changeMoneyValue does both jobs for the amount.
    bindField(m_remark, s.optionController, [logic](const QString &text) {
        logic->state().optionController.setText(text);
        logic->changeRemarkValue(text);
    });
    column->addWidget(m_remark);

    m_note = FundsFormParts::label(this, QString(), 12, "transferNote");
    m_note->setWordWrap(true);
    m_note->setContentsMargins(20, 0, 20, 0);
    // A wrapped label needs a known width before its height can be worked out, so it gets the
    // width of the dialog.
    m_note->setFixedWidth(dialogWidth());
    column->addWidget(m_note);

    m_submit = new RaisedButton("提交", this);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    m_submit->setFixedSize(80, 26);
    connect(m_submit, &QPushButton::clicked, logic, [this, logic] {
        if (QWidget *focused = focusWidget())
            focused->clearFocus();
        logic->subMit();
    });
    column->addWidget(m_submit, 0, Qt::AlignHCenter);

    connect(logic, &MyTransferLogic::closeRequested, this, [this] { kit::Overlay::dismiss(this); });
    connect(logic, &MyTransferLogic::pickerRequested, this, &MyTransferPage::openPicker);
    // The confirmation receives its own request and cash model, and its callback closes this form
    // through the logic. The guard covers a form that is already gone when the callback runs.
    connect(logic, &MyTransferLogic::confirmRequested, this,
            [logic](const ReqAccountTransfer &request, const FxCashModel &fxCash) {
                QPointer<MyTransferLogic> guard(logic);
                TransferFxPage::open(
                    request,
                    [guard] {
                        if (guard)
                            guard->closeTransferDialog();
                    },
                    fxCash);
            });
    // Bound after the widgets are built, since redraw uses nearly all of them without a null test.
    // The updates named "money" and "remark" have no binding here, because the text controllers
    // already refresh those fields.
    logic->bind(QString(), this, [this] { redraw(); });
    logic->bind(QStringLiteral("submit"), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

MyTransferPage *MyTransferPage::open()
{
    auto *page = new MyTransferPage;
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    // Enter presses the submit while it is enabled, as a click would.
    options.confirmButton = page->m_submit;
    kit::Overlay::present(page, options);
    return page;
}

void MyTransferPage::mousePressEvent(QMouseEvent *event)
{
    // focusWidget() gives the child that last took focus inside this dialog, or null if there was
    // none. Clearing it ends editing when the press lands outside the fields.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

void MyTransferPage::openPicker(bool isOut)
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // Under the box it chooses for, inside the dialog.
    MyTransferPopPage::showAt((isOut ? m_out : m_in)->locationKey(), logic()->state().transferList);
}

// Copies the state afresh on each call and does not track what changed, so it can run from an
// update or from applyTheme in any order. It must not write to the state. The amount and remark
// are left out because their controllers fill them.
void MyTransferPage::redraw()
{
    const MyTransferState &s = logic()->state();
    m_name->setValue(tr_("证券") + QStringLiteral(" ") + s.accountNo);
    m_out->setValue(s.outAccountText);
    m_in->setValue(s.inAccountText);
    // Both tiles get the new value, since choosing one also has to release the other.
    for (ChooseBoxPage *tile : m_currency)
        tile->setGroupValue(s.currencyIndex);
    m_reference->setText(s.referenceText);
    // The field may have no unit label, hence the test. The unit stays empty until a currency is
    // chosen.
    if (QLabel *unit = m_money->unitLabel())
        unit->setText(s.currencyIndex == 1       ? QStringLiteral("HKD")
                          : s.currencyIndex == 2 ? QStringLiteral("CNH")
                                                 : QString());
    // Disabled from the moment of sending. A refusal enables it again; on the other outcomes it
    // stays disabled while the dialog closes.
    m_submit->setEnabled(!s.submitting);
}

void MyTransferPage::applyTheme()
{
    FundsFormParts::paintPanel(this);
    const QxColorConfig colors;
    FundsFormParts::setColor(m_currencyLabel, colors.color37);
    // The translated captions are set here and not in the constructor, so a later run of this
    // method picks up the current language.
    m_referenceLabel->setText(tr_("参考可转出金额"));
    FundsFormParts::setColor(m_referenceLabel, colors.color37);
    FundsFormParts::setColor(m_reference, QColor(0xFFF4B019));
    m_note->setText(tr_("机构内转说明"));
    FundsFormParts::setColor(m_note, colors.color44);
    m_submit->setColors(QColor(0xFFF4B019), QColor(0xFF222222));
    redraw();
    // Comes last because the note may now wrap to a different number of lines. The width is fixed,
    // so only the height adapts.
    adjustSize();
}
