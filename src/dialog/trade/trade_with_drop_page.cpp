/*
 * Lays out the withdrawal dialog and keeps its widgets in step with the controller's state. User
 * actions go to TradeWithDropLogic, which changes the state and notifies the page; redraw() then
 * copies the values into the widgets. applyTheme() sets the colours and most translated texts and
 * ends with a redraw. Closing also runs through the controller: its closeRequested signal
 * dismisses the page, whether the user cancelled or a withdrawal ended.
 */
#include "dialog/trade/trade_with_drop_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "dialog/mine/choose_box_page.h"
#include "dialog/trade/cash_fx_page.h"
#include "dialog/trade/funds_form_parts.h"
#include "dialog/trade/my_trade_with_drop_card.h"
#include "kit/overlay.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/dialog_panel.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {
constexpr int kTradeWithDropWidth = 360;
// The caption column: 90 wide, or as wide as the captions of the current language need, with a
// gap before the value ("Withdrawable Amount").
int labelWidth()
{
    return DialogPanel::captionWidth(
        { "提现账户", "提现币种", "可提现金额", "提现金额", "银行卡", "开户行" }, 14, 90);
}
// The boxes give way to the captions down to 200 wide, but never below what the amount's hint
// needs (its border, left padding and the line edit's own margins around the text); the form
// grows past 360 beyond that.
int fieldWidth()
{
    const int hint = QFontMetrics(QFont()).horizontalAdvance(tr_("请输入提现金额")) + 2 + 8 + 4 + 2;
    // With captions 90 wide the boxes get 360 - 40 - 90 = 230 and the form stays at 360. Captions
    // 150 wide would leave 170, so the boxes stop at 200 and the form becomes 390, provided the
    // hint fits in 200.
    return std::max({ 200, hint, kTradeWithDropWidth - 40 - labelWidth() });
}
// The 40 is the form layout's left and right margin of 20 each; the two must change together.
int formWidth() { return 40 + labelWidth() + fieldWidth(); }

// A label that runs an action on click ("全部").
class ActionLabel : public QLabel
{
public:
    ActionLabel(std::function<void()> onClick, QWidget *parent)
        : QLabel(parent)
        , m_onClick(std::move(onClick))
    {
        // Plain text keeps a translation from being interpreted as rich text.
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The action runs on release and only inside the label, so dragging off before letting go
        // cancels the click, as with a button.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};
} // namespace

TradeWithDropPage::TradeWithDropPage(QWidget *parent)
    : QWidget(parent)
    , m_logic(this)
{
    setObjectName(QStringLiteral("withDropDialog"));
    setFixedWidth(formWidth());
    // Lets the page itself take focus on a click, so the amount field does not have to keep it.
    setFocusPolicy(Qt::ClickFocus);
    TradeWithDropLogic *logic = m_logic.get();
    TradeWithDropState &s = logic->state();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new BaseDialogTitleBar(
        tr_("提现"), [logic] { logic->getCancelWithDrop(); }, this));
    // Created without text; applyTheme() supplies the wording and the colours of the band.
    m_notice = FundsFormParts::label(this, QString(), 12, "notice");
    m_notice->setContentsMargins(20, 6, 20, 6);
    // The band colour is set through the palette's Window role, which a label paints only when it
    // fills its background.
    m_notice->setAutoFillBackground(true);
    m_notice->setWordWrap(true);
    column->addWidget(m_notice);

    auto *form = new QVBoxLayout;
    form->setContentsMargins(20, 12, 20, 20);
    form->setSpacing(12);
    column->addLayout(form);

    // Starts a form line with its caption and returns the line for the caller to add the value
    // widgets. The caption's untranslated key is stored as a property, from which applyTheme()
    // sets the text again, so a language change needs no rebuilding.
    const auto row = [this, form](const char *key) {
        auto *line = new QHBoxLayout;
        line->setSpacing(0);
        QLabel *l = FundsFormParts::label(this, QString(), 14);
        l->setProperty("key", QString::fromUtf8(key));
        l->setFixedWidth(labelWidth());
        m_labels << l;
        line->addWidget(l);
        form->addLayout(line);
        return line;
    };
    const QxColorConfig colors;

    FieldDisablePage::Options accountOptions;
    accountOptions.textWidth = labelWidth();
    accountOptions.fieldWidth = fieldWidth();
    accountOptions.fieldHeight = 26;
    accountOptions.borderColor = colors.color45;
    m_account = new FieldDisablePage(tr_("提现账户"), colors.color37, QString(), colors.color39,
                                     accountOptions, this);
    m_account->setObjectName(QStringLiteral("withDropAccount"));
    m_account->layout()->setContentsMargins(0, 0, 0, 0); // the form keeps its own margin
    form->addWidget(m_account);

    QHBoxLayout *currency = row("提现币种");
    // The values 1 and 2 are passed to getCashIndex() and must match the indices that
    // currencyCode() translates.
    for (const auto &[code, value] : { std::pair { "HKD", 1 }, { "CNH", 2 } }) {
        auto *tile = new ChooseBoxPage(
            QString::fromUtf8(code), 80, value, s.currencyIndex,
            [logic](int v) { logic->getCashIndex(v); }, this);
        tile->setObjectName(QStringLiteral("currency") + QString::fromUtf8(code));
        m_currency << tile;
        currency->addWidget(tile);
    }
    currency->addStretch(1);

    QHBoxLayout *canCash = row("可提现金额");
    m_canCash = FundsFormParts::label(this, QString(), 14, "canCash");
    canCash->addWidget(m_canCash);
    canCash->addStretch(1);
    m_all = new ActionLabel([logic] { logic->withdrawAll(); }, this);
    m_all->setObjectName(QStringLiteral("withdrawAll"));
    canCash->addWidget(m_all);

    QHBoxLayout *money = row("提现金额");
    m_money = new QLineEdit(this);
    m_money->setObjectName(QStringLiteral("withDropMoney"));
    m_money->setFixedSize(fieldWidth(), 26);
    // What is typed goes to moneyChanged(), which writes the formatted amount into the shared text
    // controller; redraw() does not touch this field.
    FundsFormParts::bindAmountField(m_money, s.controller,
                                    [logic](const QString &text) { logic->moneyChanged(text); });
    money->addWidget(m_money);

    MyAlertButtonPage::Options cardOptions;
    cardOptions.leftMargin = 0;
    cardOptions.textWidth = labelWidth();
    cardOptions.fieldWidth = fieldWidth();
    cardOptions.fieldHeight = 26;
    cardOptions.arrowPicture = QStringLiteral(":/assets/images/btn_down.png");
    // The click only opens the picker. The chosen card returns through the event bus to the
    // controller, and redraw() then shows it here and in the bank line.
    m_card = new MyAlertButtonPage(
        tr_("银行卡"), QString(), [this] { showWithDropBankCard(); }, colors.color37,
        colors.color39, colors.color44, colors.color45, cardOptions, this);
    m_card->setObjectName(QStringLiteral("withDropCard"));
    form->addWidget(m_card);

    QHBoxLayout *bank = row("开户行");
    m_bank = FundsFormParts::label(this, QString(), 14, "bankName");
    bank->addWidget(m_bank, 1);

    for (const char *key : { "*资产需要进行清算后，次日才可发起提现",
                             "*若有融资合同，将根据合同剩余天数与提现金额产生罚息" }) {
        QLabel *note = FundsFormParts::label(this, QString(), 12);
        note->setProperty("key", QString::fromUtf8(key));
        note->setWordWrap(true);
        // A wrapping label needs a known width to work out its height; at a form width of 360 this
        // is 320, the space between the margins.
        note->setFixedWidth(formWidth() - 40);
        m_notes << note;
        form->addWidget(note);
    }

    // Fills m_cancel and m_submit, so it has to run before the connections below and before
    // applyTheme() uses them.
    QHBoxLayout *buttons = FundsFormParts::cancelSubmitRow(this, &m_cancel, &m_submit);
    form->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, logic, [logic] { logic->getCancelWithDrop(); });
    connect(m_submit, &QPushButton::clicked, logic, [logic] { logic->tradeSubmitApply(); });

    connect(logic, &TradeWithDropLogic::closeRequested, this,
            [this] { kit::Overlay::dismiss(this); });
    connect(logic, &TradeWithDropLogic::confirmRequested, this, &TradeWithDropPage::confirm);
    logic->bind(QString(), this, [this] { redraw(); });
    // withdraw() announces the start of a request and its refusal under this id alone, so without
    // this binding the submit button would not follow the submitting flag.
    logic->bind(QStringLiteral("submit"), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

TradeWithDropPage *TradeWithDropPage::open()
{
    // Created without a parent, because the overlay takes ownership when the page is presented.
    auto *page = new TradeWithDropPage;
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    // Enter presses "提交" while it is enabled, as a click would.
    options.confirmButton = page->m_submit;
    kit::Overlay::present(page, options);
    return page;
}

void TradeWithDropPage::mousePressEvent(QMouseEvent *event)
{
    // A click on a free area of the dialog ends the editing of the amount.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

void TradeWithDropPage::showWithDropBankCard()
{
    // Editing of the amount ends before the card list opens under the card field.
    m_money->clearFocus();
    MyTradeWithDropCard::showUnder(m_card->locationKey(), logic()->state().cardList);
}

void TradeWithDropPage::confirm(const CashFxArgs &args)
{
    // The confirmation may outlive this form, so its callback holds a guarded pointer and does
    // nothing once the controller is gone. Otherwise it closes the form by the same route as the
    // cancel button.
    QPointer<TradeWithDropLogic> logic = m_logic.get();
    CashFxPage::open(args.currencyIndex, args.fxCash, args.accountNo, args.amount, args.bankId,
                     [logic] {
                         if (logic)
                             logic->getCancelWithDrop();
                     });
}

void TradeWithDropPage::redraw()
{
    const TradeWithDropState &s = logic()->state();
    const QxColorConfig colors;
    // Before the account has been read, the line shows only the account type, with no number after
    // it.
    m_account->setValue(
        tr_("证券") + QStringLiteral(" ")
        + (s.tradeAccount ? s.tradeAccount->accountNo.value_or(QString()) : QString()));
    // The state decides which tile looks selected: every tile gets the current index and compares
    // it with its own value. Index 0 matches neither tile.
    for (ChooseBoxPage *tile : m_currency)
        tile->setGroupValue(s.currencyIndex);
    m_canCash->setText(s.canCashText);
    m_card->setValue(s.card ? FundsFormParts::cardText(*s.card) : QString());
    // Without a card the bank line shows a dash placeholder, in a different colour from a real
    // bank name.
    m_bank->setText(s.card ? s.card->bankName : QStringLiteral("--"));
    FundsFormParts::setColor(m_bank, s.card ? colors.color39 : colors.color44);
    // Off while a withdrawal is on its way and on again after a refusal. Enter is tied to this
    // button, so it is held back too.
    m_submit->setEnabled(!s.submitting);
}

void TradeWithDropPage::applyTheme()
{
    FundsFormParts::paintPanel(this);
    const QxColorConfig colors;
    m_notice->setText(tr_("请确保收款账号可接收提现币种！"));
    // The palette is copied, changed in two roles and set back, which leaves its other roles as
    // they were.
    QPalette band = m_notice->palette();
    band.setColor(QPalette::Window, colors.color07);
    band.setColor(QPalette::WindowText, QColor(0xFFF4B019));
    m_notice->setPalette(band);
    for (QLabel *l : m_labels) {
        l->setText(tr_(l->property("key").toString()));
        FundsFormParts::setColor(l, colors.color37);
    }
    for (QLabel *l : m_notes) {
        l->setText(tr_(l->property("key").toString()));
        FundsFormParts::setColor(l, colors.color44);
    }
    FundsFormParts::setColor(m_canCash, QColor(0xFFF4B019));
    m_all->setText(tr_("全部"));
    FundsFormParts::setColor(m_all, QColor(0xFF2992E4));
    m_money->setPlaceholderText(tr_("请输入提现金额"));
    // HexArgb writes the colours as #AARRGGBB, so a translucent theme colour keeps its alpha in
    // the style sheet.
    m_money->setStyleSheet(
        QStringLiteral(
            "QLineEdit{background:transparent;color:%1;border:1px solid %2;"
            "border-radius:2px;padding:0 0 0 8px;}QLineEdit:focus{border-color:#C29B46;}")
            .arg(colors.color39.name(QColor::HexArgb), colors.color45.name(QColor::HexArgb)));
    m_cancel->setColors(colors.color45, colors.color39);
    m_submit->setColors(QColor(0xFFF4B019), QColor(0xFF222222));
    // Runs after the recolouring because the bank line's colour depends on whether a card is
    // chosen. The size is adjusted last, since new texts can wrap to a different height.
    redraw();
    adjustSize();
}
