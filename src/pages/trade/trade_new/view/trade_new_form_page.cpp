/*
 * Builds and refreshes one order form, for buying or selling, over a controller that holds the
 * values and the focus nodes. A full build deletes the widgets and makes them again from that
 * state, then redraws, so typed text outlives the widgets. A redraw copies state into the widgets,
 * shows the rows that fit the order type, and replaces the price boxes when the decimals change,
 * as well as the order book. Edits and clicks go back to the controller. Box widths are fixed when
 * built, so a resize of the column is checked on the next event loop pass and may cause another
 * full build.
 */
#include "pages/trade/trade_new/view/trade_new_form_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/trade/algo/tool/algo_tool.h"
#include "pages/trade/order_trade/common/add_sub_button_page.h"
#include "pages/trade/order_trade/common/form_caption_column.h"
#include "pages/trade/order_trade/common/one_line_fit.h"
#include "pages/trade/order_trade/common/trade_warn_page.h"
#include "pages/trade/trade_new/logic/trade_new_buy_logic.h"
#include "pages/trade/trade_new/logic/trade_new_sell_logic.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "pages/trade/trade_new/view/search_code_pop_view.h"
#include "pages/trade/trade_new/view/trade_quick_num_page.h"
#include "pages/trade/trade_new/view/trade_shares_view.h"
#include "pages/trade/trade_new/view/trade_time_select.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/raised_button.h"
#include "widgets/thin_scroll_bar.h"
#include "widgets/widget_refresh.h"

namespace {

// A row's caption and box share the width the form has always given them; a longer caption
// (English) narrows the boxes rather than push them past the column.
constexpr int kTradeNewFormFieldWidth = 200;
// The floor wins over the row width: a 150 px caption leaves 270 - 150 = 120, and the box still
// gets 140.
constexpr int kTradeNewFormMinFieldWidth = 140;
// Caption and box together: a 70 px caption leaves a 200 px box, a 100 px caption leaves 170.
constexpr int kTradeNewFormRowWidth = 270;
constexpr int kTradeNewFormDropPixels = 14; // the drop-downs' captions and values, as their neighbours'
constexpr int kTradeNewFormLinePixels = 13; // the amount line
constexpr int kTradeNewFormLineMinPixels = 9;
// amountText() joins its two parts with this same string that the line's Keeper is given as its
// break, so both uses must stay on the one constant.
const QString kTradeNewFormAmountBreak = QStringLiteral("    "); // between margin and ratio
constexpr int kTradeNewFormCurrencyPixels = 13; // the currency beside the price box
constexpr int kTradeNewFormCurrencyGap = 6;

// The caption width passed here is the shared column's, with no left margin, so the boxes of the
// drop-downs start at the same x as those of the steppers.
MyAlertButtonPage::Options dropOptions(int captionWidth, int fieldWidth)
{
    MyAlertButtonPage::Options o;
    o.leftMargin = 0;
    o.textWidth = captionWidth;
    o.fieldWidth = fieldWidth;
    o.fieldHeight = 32;
    o.fontSize = kTradeNewFormDropPixels;
    return o;
}

// The caption column of the form in the language shown.
int tradeNewCaptionWidth(const QWidget *form)
{
    using Caption = FormCaptionColumn::Caption;
    // The trade price caption is drawn either by the stepper or by the market drop-down, so it is
    // measured below at the larger of the two text sizes.
    constexpr int stepper = AddSubButtonPage::kCaptionPixels;
    // Each caption is listed with the pixel size its own widget draws it at. A row added to the
    // form needs its caption here too, or the shared column may be too narrow for it.
    return FormCaptionColumn::width(
        form,
        { Caption { tr_("委托类别"), kTradeNewFormDropPixels },
          Caption { tr_("名称/代码"), SearchCodePopView::kCaptionPixels },
          Caption { tr_("起止时间"), TradeTimeSelect::kCaptionPixels },
          Caption { tr_("触发条件"), kTradeNewFormDropPixels },
          Caption { tr_("价格类型"), kTradeNewFormDropPixels },
          Caption { tr_("交易价格"), std::max(stepper, kTradeNewFormDropPixels) },
          Caption { tr_("交易数量"), stepper } });
}

// What the price row needs beside its box: the gap and the widest currency it may show, so
// that choosing an instrument never widens the row.
int tradeNewCurrencyRoom(const QWidget *form, const QString &currency)
{
    // Measured with the form's font at the pixel size that the currency label's style sheet sets;
    // the two must change together. With a widest code of 28 px the room is 6 + 28 = 34. An empty
    // currency measures 0 and leaves the fixed codes to decide.
    QFont font = form->font();
    font.setPixelSize(kTradeNewFormCurrencyPixels);
    const QFontMetrics metrics(font);
    int widest = metrics.horizontalAdvance(currency);
    for (const char *code : { "HKD", "USD", "CNY", "CNH" })
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1String(code)));
    return kTradeNewFormCurrencyGap + widest;
}

// The margin ratio: no decimals when whole, else two.
QString ratioText(double ratio)
{
    // A whole 30.0 gives "30", while 32.5 goes on to the two-decimal form.
    if (ratio == std::floor(ratio))
        return QString::number(qint64(ratio));
    return AppTool::toFixed(ratio, 2);
}

// `field` at its own width at the left of a full-width row of `parent`'s column.
QWidget *leftAligned(QWidget *field, QWidget *parent)
{
    // The wrapper becomes the field's parent, and redraw() relies on that: it hides a row through
    // parentWidget(). Hiding the field alone would leave an empty row that still takes the
    // layout's spacing.
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    field->setParent(row);
    layout->addWidget(field);
    layout->addStretch(1);
    return row;
}

} // namespace

// The rows can't be built here: the controller is a member of the derived page and doesn't exist
// yet while this base constructor runs. The derived constructor calls build() from its body
// instead.
TradeNewFormPage::TradeNewFormPage(bool buy, QWidget *parent)
    : QWidget(parent)
    , m_buy(buy)
{ }

// Call it once, with a controller whose side matches m_buy, because countText() and amountText()
// cast to the buy or sell type on that flag alone. The outer layout made here stays for the page's
// life; rebuild() just empties and refills it.
void TradeNewFormPage::build(TradeNewFormLogic *logic)
{
    m_logic = logic;
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(12, 8, 12, 8);
    outer->setSpacing(12);
    rebuild();
    // Bound after the first rebuild(), since redraw() uses the row widgets without null checks.
    m_logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { rebuild(); });
}

// Throws away the whole content and makes it again, which is how new captions, colours and box
// widths take effect. What must survive has to be in the controller's form state or in a member
// such as m_columnWidth, not in a widget.
void TradeNewFormPage::rebuild()
{
    TradeNewFormState &s = m_logic->form();
    auto *outer = static_cast<QHBoxLayout *>(layout());
    // Deleting a layout item doesn't delete its widget, so both are deleted. The rows, the order
    // button and the order book go with their parent widgets.
    while (QLayoutItem *item = outer->takeAt(0)) {
        if (item->widget())
            delete item->widget();
        delete item;
    }
    // These four are tested for null elsewhere, so they mustn't keep pointing at deleted widgets.
    // A null m_price also makes rebuildDigits() build again, and a null m_column makes
    // placeColumn() return.
    m_price = nullptr;
    m_trigger = nullptr;
    m_column = nullptr;
    m_scroll = nullptr;
    const TradeColorTool colors;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colors.bgColor());
    setPalette(palette);
    const QColor label = colors.leftTextColor();
    const QColor text = colors.fieldColor();
    const QColor hint = colors.hitStringColor();
    const QColor border = colors.borderColor();
    // Both widths are inputs of fittingFieldWidth() and placeColumn(), so they are measured before
    // any row is made.
    m_captionWidth = tradeNewCaptionWidth(this);
    m_currencyRoom = tradeNewCurrencyRoom(this, s.currency);

    m_column = new QWidget(this);
    m_column->setObjectName(QStringLiteral("formColumn"));
    m_column->setFocusPolicy(Qt::ClickFocus);
    // The focus nodes belong to the controller's state and outlive the widgets, so each build
    // attaches them to the new ones.
    s.pageFocusNode.attach(this);
    auto *columnLayout = new QVBoxLayout(m_column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(8);
    auto *scroll = new QScrollArea(m_column);
    m_scroll = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    ThinScrollBar::style(scroll->verticalScrollBar());
    // Made without a parent because setWidget() below hands it over to the scroll area.
    auto *rowsWidget = new QWidget;
    m_rows = new QVBoxLayout(rowsWidget);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(10);
    scroll->setWidget(rowsWidget);
    columnLayout->addWidget(scroll, 1);
    // Needs the styled scroll bar and the two widths measured above. On the first build
    // m_columnWidth is still 0, so the column's real width doesn't count yet and fitColumn()
    // corrects the boxes later.
    m_fieldWidth = fittingFieldWidth();
    // The trigger row splits the same width: the condition, 6 px, the trigger price.
    const int conditionWidth = m_fieldWidth * 9 / 20;
    // Room for the rows at their narrowest boxes with the scroll bar shown; the column's
    // actual width sets the boxes (fitColumn).
    m_column->installEventFilter(this);

    m_warn = new TradeWarnPage(s.isWarn, rowsWidget);
    m_rows->addWidget(m_warn);

    m_type = new MyAlertButtonPage(
        tr_("委托类别"), tr_(s.typeList.value(s.typeIndex)), [this] { m_logic->selectTradeType(); },
        label, text, hint, border, dropOptions(m_captionWidth, m_fieldWidth), rowsWidget);
    m_type->setObjectName(QStringLiteral("typeField"));
    m_type->locationKey()->setFocusPolicy(Qt::StrongFocus);
    m_logic->typeKey.attach(m_type->locationKey());
    s.typeFocusNode.attach(m_type->locationKey());
    m_rows->addWidget(leftAligned(m_type, rowsWidget));

    SearchCodePopView::Args codeArgs;
    codeArgs.selectBlock
        = [this](const std::shared_ptr<StockInfo> &stock) { m_logic->getStockData(stock); };
    codeArgs.code = s.stockInfo ? s.stockInfo->code : QString();
    codeArgs.stockCodeVC = &s.stockCodeVC;
    codeArgs.searchBlock = [this](const QList<std::shared_ptr<StockInfo>> &list) {
        m_logic->form().searchList = list;
    };
    codeArgs.isSelectStock = s.isSelectStock;
    codeArgs.changeBlock = [this] { m_logic->codeAndNameChange(); };
    codeArgs.leftWidth = m_captionWidth;
    codeArgs.fieldWidth = m_fieldWidth;
    m_code = new SearchCodePopView(codeArgs, rowsWidget);
    m_code->setObjectName(QStringLiteral("codeField"));
    s.codeFocusNode.attach(m_code->field());
    m_rows->addWidget(leftAligned(m_code, rowsWidget));

    // Left empty here: redraw() puts the time selector in when the order type needs one.
    m_timeHolder = new QWidget(rowsWidget);
    m_timeHolder->setObjectName(QStringLiteral("timeRow"));
    auto *timeLayout = new QVBoxLayout(m_timeHolder);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    m_rows->addWidget(m_timeHolder);

    m_triggerRow = new QWidget(rowsWidget);
    m_triggerRow->setObjectName(QStringLiteral("triggerRow"));
    auto *triggerLayout = new QHBoxLayout(m_triggerRow);
    triggerLayout->setContentsMargins(0, 0, 0, 0);
    triggerLayout->setSpacing(6);
    m_condition = new MyAlertButtonPage(
        tr_("触发条件"), QString(), [this] { m_logic->selectConditionType(); }, label, text, hint,
        border, dropOptions(m_captionWidth, conditionWidth), m_triggerRow);
    m_condition->setObjectName(QStringLiteral("conditionField"));
    m_logic->conditionKey.attach(m_condition->locationKey());
    triggerLayout->addWidget(m_condition);
    // Holds the trigger price box, which rebuildDigits() creates because its decimals depend on
    // the instrument.
    m_triggerHolder = new QWidget(m_triggerRow);
    auto *triggerHolderLayout = new QHBoxLayout(m_triggerHolder);
    triggerHolderLayout->setContentsMargins(0, 0, 0, 0);
    triggerLayout->addWidget(m_triggerHolder);
    triggerLayout->addStretch(1);
    m_rows->addWidget(m_triggerRow);

    m_priceType = new MyAlertButtonPage(
        tr_("价格类型"), QString(), [this] { m_logic->selectPriceType(); }, label, text, hint,
        border, dropOptions(m_captionWidth, m_fieldWidth), rowsWidget);
    m_priceType->setObjectName(QStringLiteral("priceTypeField"));
    m_logic->priceTypeKey.attach(m_priceType->locationKey());
    m_rows->addWidget(leftAligned(m_priceType, rowsWidget));

    m_priceRow = new QWidget(rowsWidget);
    auto *priceLayout = new QVBoxLayout(m_priceRow);
    priceLayout->setContentsMargins(0, 0, 0, 0);
    priceLayout->setSpacing(0);
    auto *stepperRow = new QWidget(m_priceRow);
    auto *stepperLayout = new QHBoxLayout(stepperRow);
    stepperLayout->setContentsMargins(0, 0, 0, 0);
    stepperLayout->setSpacing(kTradeNewFormCurrencyGap);
    // A fixed place for the price box, so that rebuildDigits() can replace the box without
    // disturbing the currency label beside it.
    m_priceHolder = new QWidget(stepperRow);
    auto *priceHolderLayout = new QHBoxLayout(m_priceHolder);
    priceHolderLayout->setContentsMargins(0, 0, 0, 0);
    stepperLayout->addWidget(m_priceHolder);
    m_currency = new QLabel(stepperRow);
    m_currency->setObjectName(QStringLiteral("currency"));
    m_currency->setTextFormat(Qt::PlainText);
    m_currency->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                                  .arg(label.name())
                                  .arg(kTradeNewFormCurrencyPixels));
    // The room includes the gap that the layout already adds, so the gap is taken off: a room of
    // 34 gives a label of at least 28 px. The row then keeps its width while the label is empty.
    m_currency->setMinimumWidth(m_currencyRoom - kTradeNewFormCurrencyGap);
    stepperLayout->addWidget(m_currency);
    stepperLayout->addStretch(1);
    priceLayout->addWidget(stepperRow);
    // Shares the price row and its caption with the stepper above; redraw() shows one of the two
    // at a time.
    m_market = new MyAlertButtonPage(
        tr_("交易价格"), QString(), [this] { m_logic->selectMarketType(); }, label, text, hint,
        border, dropOptions(m_captionWidth, m_fieldWidth), m_priceRow);
    m_market->setObjectName(QStringLiteral("marketField"));
    m_logic->marketKey.attach(m_market->locationKey());
    priceLayout->addWidget(leftAligned(m_market, m_priceRow));
    m_rows->addWidget(m_priceRow);

    AddSubButtonPage::Args numArgs;
    numArgs.labelText = tr_("交易数量");
    numArgs.labelColor = label;
    numArgs.controller = &s.tradeNumVC;
    // Quantities are built with 0 decimals whatever the instrument, so this box, unlike the price
    // box, isn't replaced when the decimals change.
    numArgs.digitInt = 0;
    numArgs.textColor = text;
    numArgs.hintText = tr_(m_buy ? "买入量" : "卖出量");
    numArgs.hintColor = hint;
    numArgs.borderColor = border;
    numArgs.onValueChanged = [this](const QString &value) { m_logic->numberChange(value); };
    numArgs.onAddSub = [this](bool up) { m_logic->numberPlusOrReduce(up); };
    numArgs.fieldWidth = m_fieldWidth;
    numArgs.labelWidth = m_captionWidth;
    m_num = new AddSubButtonPage(numArgs, rowsWidget);
    m_num->setObjectName(QStringLiteral("numField"));
    s.numFocusNode.attach(m_num->field());
    m_rows->addWidget(leftAligned(m_num, rowsWidget));

    m_countLine = new QLabel(rowsWidget);
    m_countLine->setObjectName(QStringLiteral("countLine"));
    m_countLine->setTextFormat(Qt::PlainText);
    m_countLine->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(label.name()));
    m_rows->addWidget(m_countLine);

    m_parts = new TradeQuickNumPage(
        s.partIndex, [this](int value) { m_logic->switchPartIndex(value); }, rowsWidget);
    for (int i = 0; i < 4; ++i)
        s.partFocusNodes[i].attach(m_parts->choices().value(i));
    m_rows->addWidget(m_parts);

    m_amountLine = new QLabel(rowsWidget);
    m_amountLine->setObjectName(QStringLiteral("amountLine"));
    m_amountLine->setTextFormat(Qt::PlainText);
    m_amountLine->setStyleSheet(QStringLiteral("color: %1;").arg(label.name()));
    // With an ignored horizontal size hint a long amount can't widen the column; the text has to
    // adapt to the width it gets.
    m_amountLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // In a narrow column the margin and the ratio go on two lines rather than shrink below the
    // size of the lines around them.
    m_amountFit = new OneLineFit::Keeper(
        m_amountLine, [this] { return amountText(); }, kTradeNewFormLinePixels,
        kTradeNewFormLineMinPixels, kTradeNewFormAmountBreak);
    m_rows->addWidget(m_amountLine);
    m_rows->addStretch(1);

    // Placed in the column below the scroll area, not among the rows, so it stays in view while
    // the rows scroll.
    m_order = new RaisedButton(m_buy ? "买入" : "卖出", m_column);
    m_order->setObjectName(QStringLiteral("orderButton"));
    m_order->setColors(QColor(m_buy ? TradeColorTool::kBuy : TradeColorTool::kSell), Qt::white);
    m_order->setFixedHeight(36);
    m_order->setFocusPolicy(Qt::StrongFocus);
    s.orderFocusNode.attach(m_order);
    connect(m_order, &QPushButton::clicked, this, [this] { m_logic->placeOrder(); });
    columnLayout->addWidget(m_order);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("separator"));
    line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(colors.bgLineColor().name()));

    m_sharesHolder = new QWidget(this);
    m_sharesHolder->setObjectName(QStringLiteral("sharesHolder"));
    auto *sharesLayout = new QVBoxLayout(m_sharesHolder);
    sharesLayout->setContentsMargins(0, 0, 0, 0);

    outer->addWidget(m_column, 3);
    outer->addWidget(line);
    outer->addWidget(m_sharesHolder, 2);

    // No build has used -1 as its decimals; together with the null m_price it marks the price
    // boxes as not yet made.
    m_builtDigits = -1;
    // The redraw comes first because it fills the order book's holder, and placeColumn() reads
    // that holder's minimum width.
    redraw();
    placeColumn();
}

// Sets just a lower bound; the 3 : 2 stretch may give the column more. The bound doesn't depend on
// m_fieldWidth, so rebuilding the boxes at another width doesn't feed back into it through that
// value.
void TradeNewFormPage::placeColumn()
{
    if (!m_column || !m_sharesHolder)
        return;
    // The rows take their share of the form (3 : 2 beside the order book) and, in a narrow
    // form, what the order book can spare for boxes of the full width; never less than the
    // narrowest boxes with the currency and the scroll bar.
    auto *outer = static_cast<QHBoxLayout *>(layout());
    const QMargins margins = outer->contentsMargins();
    // The final 1 is the separator's width: with margins and spacing of 12, a 600 px form leaves
    // 600 - 24 - 24 - 1 = 551.
    const int inner = width() - margins.left() - margins.right() - 2 * outer->spacing() - 1;
    const int rowsRoom = m_currencyRoom + scrollBarExtent() + m_captionWidth;
    const int full = rowsRoom
        + std::clamp(kTradeNewFormRowWidth - m_captionWidth, kTradeNewFormMinFieldWidth,
                     kTradeNewFormFieldWidth);
    const int narrowest = rowsRoom + kTradeNewFormMinFieldWidth;
    const int spare = inner - m_sharesHolder->minimumSizeHint().width();
    // Say the currency room is 34, the scroll bar 6 and the caption 70, so rowsRoom is 110, full
    // 310 and narrowest 250. If 551 px are available and the order book needs 280, spare is 271
    // and the column gets 271. If the book needed 320, spare would be 231 and the column would
    // keep 250.
    const int minimum = std::max(narrowest, std::min(full, spare));
    if (m_column->minimumWidth() != minimum)
        m_column->setMinimumWidth(minimum);
}

void TradeNewFormPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeColumn();
}

// Replaces the price and trigger boxes when the instrument's decimals differ from those they were
// built with, or when a rebuild has dropped them. With neither change it returns at once, so
// ordinary redraws leave the boxes and the cursor alone.
void TradeNewFormPage::rebuildDigits()
{
    TradeNewFormState &s = m_logic->form();
    if (m_builtDigits == s.digitInt && m_price)
        return;
    m_builtDigits = s.digitInt;
    const TradeColorTool colors;
    // Read before the deletes below, since deleting a widget takes its keyboard focus away. The
    // focus goes back to the new boxes at the end.
    const bool priceFocused = s.priceFocusNode.hasFocus();
    const bool triggerFocused = s.triggerFocusNode.hasFocus();

    delete m_price;
    AddSubButtonPage::Args priceArgs;
    priceArgs.labelText = tr_("交易价格");
    priceArgs.labelColor = colors.leftTextColor();
    priceArgs.controller = &s.tradePriceVC;
    priceArgs.digitInt = s.digitInt;
    priceArgs.textColor = colors.fieldColor();
    priceArgs.hintText = tr_(m_buy ? "买入价" : "卖出价");
    priceArgs.hintColor = colors.hitStringColor();
    priceArgs.borderColor = colors.borderColor();
    // Typing reaches the controller's text through priceArgs.controller, so the new value isn't
    // needed here and just the sizing is worked out again.
    priceArgs.onValueChanged = [this](const QString &) { m_logic->recomputeSizing(); };
    priceArgs.onAddSub = [this](bool up) { m_logic->pricePlusOrReduce(up); };
    priceArgs.fieldWidth = m_fieldWidth;
    priceArgs.labelWidth = m_captionWidth;
    m_price = new AddSubButtonPage(priceArgs, m_priceHolder);
    m_price->setObjectName(QStringLiteral("priceField"));
    m_priceHolder->layout()->addWidget(m_price);
    s.priceFocusNode.attach(m_price->field());

    delete m_trigger;
    MyAlertFieldPage::Options o;
    o.textColor = colors.leftTextColor();
    o.leftMargin = 0;
    o.textWidth = 0;
    // Must match the split in rebuild(): of a 200 px box the condition takes 200 * 9 / 20 = 90,
    // the gap 6, and this box the remaining 104.
    o.fieldWidth = m_fieldWidth - m_fieldWidth * 9 / 20 - 6;
    o.fieldHeight = 32;
    o.fontSize = 13;
    o.isNumber = true;
    o.digitInt = s.digitInt;
    m_trigger
        = new MyAlertFieldPage(QString(), tr_("触发价"), colors.borderColor(), colors.fieldColor(),
                               colors.hitStringColor(), o, m_triggerHolder);
    m_trigger->setObjectName(QStringLiteral("triggerField"));
    m_triggerHolder->layout()->addWidget(m_trigger);
    QLineEdit *edit = m_trigger->controller();
    // The new box starts from the text kept in the state, so a change of decimals doesn't lose
    // what was typed.
    m_trigger->setText(s.triggerPriceVC.text());
    connect(edit, &QLineEdit::textEdited, this, [this](const QString &value) {
        // Blocks the controller's changed signal while it takes the typed text, so the handler
        // below doesn't run for the user's own edit. Other listeners of that signal don't hear of
        // it either.
        const QSignalBlocker blocker(&m_logic->form().triggerPriceVC);
        m_logic->form().triggerPriceVC.setText(value);
    });
    // Carries changes made by the controller into the box. The line edit is the context object, so
    // the connection ends when the box is deleted; with the page as context, handlers of old boxes
    // would pile up and use a dead pointer.
    connect(&s.triggerPriceVC, &kit::TextController::changed, edit, [this, edit] {
        const QString value = m_logic->form().triggerPriceVC.text();
        if (edit->text() != value)
            m_trigger->setText(value);
    });
    s.triggerFocusNode.attach(edit);
    if (priceFocused)
        s.priceFocusNode.requestFocus();
    if (triggerFocused)
        s.triggerFocusNode.requestFocus();
}

// Copies the state into the existing widgets. It can run at any time after rebuild() has made the
// rows, and it is also the last part of a rebuild.
void TradeNewFormPage::redraw()
{
    TradeNewFormState &s = m_logic->form();
    // Has to come first: m_price is null after a rebuild and is used further down.
    rebuildDigits();
    // Type 0 shows neither the time row nor the price type. Types from 1 up show both, and type 3
    // adds the trigger row. The market drop-down needs such a type and price index 1; a price
    // index of 1 left over under type 0 still shows the price stepper.
    const bool algo = s.typeIndex >= 1;
    const bool trigger = s.typeIndex == 3;
    const bool market = algo && s.priceIndex == 1;

    m_warn->setVisible(s.isWarn);
    m_type->setValue(tr_(s.typeList.value(s.typeIndex)));
    m_type->setCanClick(s.isAlgorithm);
    m_code->setCode(s.stockInfo ? s.stockInfo->code : QString(), s.isSelectStock);

    m_timeHolder->setVisible(algo);
    if (algo) {
        const AlgoTool tool;
        const QString start = tool.formatTime(s.startTime);
        const QString end = tool.formatTime(s.endTime);
        auto *current = m_timeHolder->findChild<TradeTimeSelect *>();
        // The selector is replaced only when a time shown has changed, so other redraws keep the
        // same widget.
        if (!current || current->startText() != start || current->endText() != end) {
            delete current;
            auto *select = new TradeTimeSelect(
                tr_("起止时间"), start, end, [this](int which) { m_logic->showTime(which); },
                m_timeHolder, m_captionWidth, m_fieldWidth);
            m_timeHolder->layout()->addWidget(select);
        }
    }
    m_triggerRow->setVisible(trigger);
    m_condition->setValue(tr_(s.conditionList.value(s.conditionIndex)));
    m_priceType->parentWidget()->setVisible(algo);
    m_priceType->setVisible(algo);
    m_priceType->setValue(tr_(s.priceList.value(s.priceIndex)));
    // With a trigger order the price type stays visible but can't be changed.
    m_priceType->setCanClick(algo && !trigger);
    // Two parents up from the price box is the row that also holds the currency label, so both
    // disappear together.
    m_price->parentWidget()->parentWidget()->setVisible(!market);
    m_market->parentWidget()->setVisible(market);
    m_market->setVisible(market);
    m_market->setValue(tr_(s.marketList.value(s.marketIndex)));
    // The state's currency is shown only with an instrument chosen; the label's minimum width
    // keeps its place while empty.
    m_currency->setText(s.stockInfo ? s.currency : QString());

    m_countLine->setText(countText());
    for (RadioListTileSuper *choice : m_parts->choices())
        choice->setGroupValue(s.partIndex);
    fitAmountLine();
    redrawShares();
}

QString TradeNewFormPage::countText() const
{
    if (m_buy) {
        const auto &s = static_cast<TradeNewBuyLogic *>(m_logic)->state();
        return tr_("可买股数") + QStringLiteral("  ") + AppTool::formatMoney(s.canBuyCount);
    }
    const auto &s = static_cast<TradeNewSellLogic *>(m_logic)->state();
    QString text = tr_("可卖股数") + QStringLiteral("  ") + AppTool::formatMoney(s.availableCount);
    // The controller may not be registered, the user may be unset and the state value may be
    // missing, which counts as 0. In each case the line ends after the available count, as it does
    // when nothing is lendable.
    auto *main = kit::Registry::instance().find<MainLogic>();
    if (main && main->state().user && main->state().user->rqstate.value_or(0) == 1
        && s.lendableCount != 0)
        text += QStringLiteral(" (") + tr_("融券") + QStringLiteral(": ")
            + AppTool::formatMoney(s.lendableCount) + QLatin1Char(')');
    return text;
}

QString TradeNewFormPage::amountText() const
{
    if (m_buy) {
        const auto &s = static_cast<TradeNewBuyLogic *>(m_logic)->state();
        return tr_("保证金占用") + QStringLiteral("  ") + AppTool::formatMoney(s.marginAmount, 2)
            + QStringLiteral(" HKD") + kTradeNewFormAmountBreak + tr_("保证金比例")
            + QStringLiteral("  ")
            + ratioText(s.marginRatio) + QLatin1Char('%');
    }
    const auto &s = static_cast<TradeNewSellLogic *>(m_logic)->state();
    return tr_("预估总金额") + QStringLiteral("  ")
        + AppTool::formatMoney(s.estimateAmount, s.digitInt) + QStringLiteral("  HKD");
}

// The label's text isn't set here: the Keeper was given a callback to amountText() and the size
// limits when the line was built.
void TradeNewFormPage::fitAmountLine()
{
    if (m_amountFit)
        m_amountFit->refit();
}

void TradeNewFormPage::redrawShares()
{
    TradeNewFormState &s = m_logic->form();
    TradeSharesView::Args args;
    // Without an instrument the price and quantity lists keep their defaults, and the view is
    // built all the same.
    if (s.stockInfo) {
        args.bidQtys = s.stockInfo->bidQtys;
        args.bidPrices = s.stockInfo->bidPrices;
        args.askQtys = s.stockInfo->askQtys;
        args.askPrices = s.stockInfo->askPrices;
        args.preClosingPrice = s.stockInfo->preClosingPrice;
    }
    args.stockInfo = s.stockInfo;
    args.digitInt = s.digitInt;
    // A price picked in the order book takes the same path as a typed one: into the price
    // controller, then a new sizing.
    args.priceBlock = [this](const QString &price) {
        m_logic->form().tradePriceVC.setText(price);
        m_logic->recomputeSizing();
    };
    // The view is made anew at each redraw. m_shares is a QPointer, so it is already null if a
    // rebuild deleted the holder, and this delete then does nothing.
    delete m_shares;
    m_shares = new TradeSharesView(args, m_sharesHolder);
    m_shares->setObjectName(QStringLiteral("sharesView"));
    m_sharesHolder->layout()->addWidget(m_shares);
}

int TradeNewFormPage::scrollBarExtent() const
{
    if (!m_scroll)
        return 0;
    // Polishing applies the style sheet first; before that the size hint could be the unstyled
    // bar's width.
    m_scroll->verticalScrollBar()->ensurePolished();
    return m_scroll->verticalScrollBar()->sizeHint().width();
}

int TradeNewFormPage::fittingFieldWidth() const
{
    // A caption and its box share the row width the form has always given them; in a column
    // narrower than a row with its currency, the boxes narrow so that every row (the price box,
    // its plus button and the currency) stays inside it even with the scroll bar shown.
    int room = kTradeNewFormRowWidth - m_captionWidth;
    // With a 300 px column, a 6 px scroll bar, a 70 px caption and 34 px for the currency, 190 px
    // are left, so the box is 190 rather than 200. A column of 240 px would leave 130, which the
    // clamp raises to 140.
    if (m_columnWidth > 0)
        room = std::min(room, m_columnWidth - scrollBarExtent() - m_captionWidth - m_currencyRoom);
    return std::clamp(room, kTradeNewFormMinFieldWidth, kTradeNewFormFieldWidth);
}

void TradeNewFormPage::fitColumn()
{
    // Cleared before anything else, so that resizes caused by the rebuild below can ask for
    // another fit. That run ends at the width comparison once the boxes match the column.
    m_fitPending = false;
    // A hidden column isn't measured; its next show event asks for a fit again.
    if (!m_column || !m_column->isVisible())
        return;
    m_columnWidth = m_column->width();
    if (fittingFieldWidth() == m_fieldWidth)
        return;
    // The boxes are built at their width: build the rows again, keeping the keyboard focus
    // where it was.
    TradeNewFormState &s = m_logic->form();
    // Pointers to the nodes stay valid across rebuild() because the nodes are part of the
    // controller's state. A new focusable row has to be added here, or it loses the focus when the
    // boxes change width.
    std::vector<const FormFocusNode *> nodes { &s.typeFocusNode,  &s.codeFocusNode,
                                               &s.priceFocusNode, &s.triggerFocusNode,
                                               &s.numFocusNode,   &s.orderFocusNode };
    for (const FormFocusNode &part : s.partFocusNodes)
        nodes.push_back(&part);
    const FormFocusNode *focused = nullptr;
    for (const FormFocusNode *node : nodes)
        if (node->hasFocus())
            focused = node;
    rebuild();
    if (focused)
        focused->requestFocus();
}

bool TradeNewFormPage::eventFilter(QObject *watched, QEvent *event)
{
    // Once the layout has placed the column (resizes come in bursts), the boxes follow its
    // width.
    if (watched == m_column && (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        && !m_fitPending) {
        // The flag folds a burst of events into one call, and the zero timer delays it until
        // control is back in the event loop. Rebuilding right here would delete the column while
        // its own event is being delivered.
        m_fitPending = true;
        QTimer::singleShot(0, this, [this] { fitColumn(); });
    }
    // The event is only observed, so it still reaches the column.
    return QWidget::eventFilter(watched, event);
}

// Qt passes a child's Tab up through its parents to this method, and returning true reports it as
// handled without moving the focus.
bool TradeNewFormPage::focusNextPrevChild(bool)
{
    // Tab walks the controller's ring (run from the key event on the bus), not Qt's chain.
    return true;
}

// A press on an empty part of the form moves the focus from the entry boxes to the page itself.
void TradeNewFormPage::mousePressEvent(QMouseEvent *event)
{
    m_logic->form().pageFocusNode.requestFocus();
    QWidget::mousePressEvent(event);
}
