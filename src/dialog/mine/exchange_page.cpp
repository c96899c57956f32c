/*
 * Builds the currency-exchange dialog row by row and connects it to ExchangeLogic. Tiles and
 * fields report to the controller, which changes its state and calls update(); the bound redraw()
 * then copies that state into the widgets. Cancel, the head's close button and a finished request
 * all go through the controller's closeRequested signal to dismiss(). open() creates the page and
 * presents it in the overlay.
 */
#include "dialog/mine/exchange_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "dialog/mine/choose_box_page.h"
#include "kit/overlay.h"
#include "utils/translation/translate.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/raised_button.h"
#include "widgets/dialog_panel.h"

namespace {

constexpr int kLeft = 20;

// The caption column: 76 wide, or as wide as the captions of the current language need.
int textWidth()
{
    // The captions are listed in Chinese and measured for the current language. A caption added to
    // the form belongs in this list too, or the column may be too narrow for it.
    return DialogPanel::captionWidth({ "换出币种", "可用本金", "换汇换出", "换入币种", "备注" }, 14,
                                     76);
}

QLabel *caption(const QString &text, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The same width goes to the two input fields as `textWidth`, which keeps all the rows' values
    // on one left edge.
    label->setFixedWidth(textWidth());
    // HexArgb keeps the colour's alpha, which the default name() format drops.
    label->setStyleSheet(
        QStringLiteral("color:%1;font-size:14px;").arg(color.name(QColor::HexArgb)));
    return label;
}

} // namespace

ExchangePage::ExchangePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ExchangePage"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    const QxColorConfig colors;
    // The id selector limits the background to the page, so the children do not inherit it.
    setStyleSheet(QStringLiteral("#ExchangePage{background:%1;}").arg(colors.color01.name()));
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(14);
    // Ties the page to the layout's size hint, so its height follows the content, such as a notice
    // that wraps to more lines in another language.
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto *head = new MyAlertHeadPage(
        tr_("换汇"), [this] { m_logic->closeDialog(); }, this);
    head->setFixedWidth(kWidth);
    column->addWidget(head);

    auto *notice = new QLabel(tr_("换汇金额会在审核后到账，具体汇率以实际到账为准。"), this);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setWordWrap(true);
    notice->setFixedWidth(kWidth);
    notice->setContentsMargins(kLeft, 6, kLeft, 6);
    notice->setAttribute(Qt::WA_StyledBackground);
    QColor strip = QColor::fromRgba(kNotice);
    // The strip is the notice colour at 30 of 255, about 12 percent opaque, behind text in the
    // full colour.
    strip.setAlpha(30);
    notice->setStyleSheet(
        QStringLiteral("color:%1;font-size:12px;background:%2;")
            .arg(QColor::fromRgba(kNotice).name(QColor::HexArgb), strip.name(QColor::HexArgb)));
    column->addWidget(notice);

    const QColor text = colors.color39;
    // Each call appends its line to `column` at once, so the order of the calls, mixed with the
    // direct addWidget() calls, is the order on screen.
    const auto row = [&] {
        auto *line = new QHBoxLayout;
        line->setContentsMargins(kLeft, 0, kLeft, 0);
        line->setSpacing(0);
        column->addLayout(line);
        return line;
    };

    QHBoxLayout *currencies = row();
    currencies->addWidget(caption(tr_("换出币种"), text, this));
    // A tap does not mark the tile itself: changeIndex() stores the choice, and redraw() then sets
    // it on both tiles, which clears the other one.
    const auto chosen = [this](int value) { m_logic->changeIndex(value); };
    // Both tiles start with kNone as the group's choice, so neither is selected and the user has
    // to pick; submitApply() refuses until then.
    m_tiles[0] = new ChooseBoxPage(QStringLiteral("HKD"), 80, ExchangeState::kHkd,
                                   ExchangeState::kNone, chosen, this);
    m_tiles[1] = new ChooseBoxPage(QStringLiteral("CNH"), 80, ExchangeState::kCnh,
                                   ExchangeState::kNone, chosen, this);
    currencies->addWidget(m_tiles[0]);
    currencies->addWidget(m_tiles[1]);
    currencies->addStretch(1);

    QHBoxLayout *available = row();
    available->addWidget(caption(tr_("可用本金"), text, this));
    m_available = new QLabel(this);
    m_available->setObjectName(QStringLiteral("available"));
    m_available->setStyleSheet(
        QStringLiteral("color:%1;font-size:14px;").arg(colors.color43.name(QColor::HexArgb)));
    available->addWidget(m_available, 1);

    MyAlertFieldPage::Options amountOptions;
    amountOptions.textColor = text;
    amountOptions.leftMargin = kLeft;
    amountOptions.textWidth = textWidth();
    // Caption, field and the two side margins add up to `kWidth`. With captions of 76 the field
    // gets kWidth - 40 - 76; wider captions take their extra width from the field.
    amountOptions.fieldWidth = kWidth - 2 * kLeft - textWidth();
    amountOptions.isNumber = true;
    amountOptions.digitInt = 2;
    amountOptions.maxTextCount = 20;
    // The typed text goes out to moneyChanged() and returns grouped through redraw(), so "1234"
    // turns into "1,234" while typing.
    amountOptions.onValueChanged = [this](const QString &value) { m_logic->moneyChanged(value); };
    m_amount = new MyAlertFieldPage(tr_("换汇换出"), tr_("请输入"), colors.color45, text,
                                    colors.color44, amountOptions, this);
    m_amount->setObjectName(QStringLiteral("amount"));
    column->addWidget(m_amount);

    QHBoxLayout *inCurrency = row();
    inCurrency->addWidget(caption(tr_("换入币种"), text, this));
    m_inCurrency = new QLabel(this);
    m_inCurrency->setObjectName(QStringLiteral("inCurrency"));
    m_inCurrency->setStyleSheet(
        QStringLiteral("color:%1;font-size:14px;").arg(text.name(QColor::HexArgb)));
    inCurrency->addWidget(m_inCurrency, 1);

    MyAlertFieldPage::Options remarkOptions;
    remarkOptions.textColor = text;
    remarkOptions.leftMargin = kLeft;
    remarkOptions.textWidth = textWidth();
    remarkOptions.fieldWidth = kWidth - 2 * kLeft - textWidth();
    remarkOptions.maxTextCount = 50;
    // The remark goes one way only: remarkChanged() stores it without an update, and redraw() does
    // not write it back.
    remarkOptions.onValueChanged = [this](const QString &value) { m_logic->remarkChanged(value); };
    m_remark = new MyAlertFieldPage(tr_("备注"), tr_("选填"), colors.color45, text, colors.color44,
                                    remarkOptions, this);
    m_remark->setObjectName(QStringLiteral("remark"));
    column->addWidget(m_remark);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->setSpacing(20);
    buttons->addStretch(1);
    auto *cancel = new RaisedButton("取消", this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setFixedSize(80, 28);
    cancel->setShape(2, 0);
    cancel->setColors(colors.color46, colors.color39);
    auto *submit = new RaisedButton("提交申请", this);
    submit->setObjectName(QStringLiteral("submit"));
    // At least 80 wide, or the text plus 16: a text of 50 needs 66 and gets 80, while one of 90
    // gets 106. This keeps a longer translation from being cut.
    submit->setFixedSize(std::max(80, submit->fontMetrics().horizontalAdvance(submit->text()) + 16),
                         28);
    submit->setShape(2, 0);
    submit->setColors(colors.color43, QColor(0xFF1A1A1A));
    buttons->addWidget(cancel);
    buttons->addWidget(submit);
    buttons->addStretch(1);
    column->addLayout(buttons);
    m_cancel = cancel;
    m_submit = submit;

    connect(cancel, &QPushButton::clicked, this, [this] { m_logic->closeDialog(); });
    connect(submit, &QPushButton::clicked, this, [this] { m_logic->submitApply(); });
    // Enter in either field submits as the button does. A repeat while a request is out is dropped
    // by the `m_submitting` check in submitApply().
    for (MyAlertFieldPage *field : { m_amount, m_remark })
        connect(field->controller(), &QLineEdit::returnPressed, this,
                [this] { m_logic->submitApply(); });
    connect(m_logic.get(), &ExchangeLogic::closeRequested, this, &ExchangePage::dismiss);
    m_logic->bind(ExchangeLogic::kFormId, this, [this] { redraw(); });
    m_logic->bind(QString(), this, [this] { redraw(); });
    // Fills the labels from the initial state, before any update has been sent.
    redraw();
}

ExchangePage *ExchangePage::open()
{
    // The constructor sets `m_submit`, so the button is there for the options below.
    auto *page = new ExchangePage;
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    // Enter presses the submit while it is enabled, as a click would.
    options.confirmButton = page->m_submit;
    kit::Overlay::present(page, options);
    return page;
}

void ExchangePage::redraw()
{
    const ExchangeState &s = m_logic->state();
    for (ChooseBoxPage *tile : m_tiles)
        tile->setGroupValue(s.outCurrencyIndex);
    m_available->setText(s.availableText);
    m_inCurrency->setText(s.inCurrencyText);
    // Written only when it differs. A redraw caused by a tile leaves the field alone, and if
    // setText() reports its change back through moneyChanged(), the equal text ends the round.
    if (m_amount->text() != s.amountController)
        m_amount->setText(s.amountController);
}

void ExchangePage::dismiss() { kit::Overlay::dismiss(this); }
