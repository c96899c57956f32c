/*
 * Lays out and refreshes the buy and sell forms, with the entry column on the left and the order
 * book on the right. build ties the page to its controller once; rebuild creates the widgets, and
 * redraw, run on each controller update, writes the state into them. Input goes the other way,
 * through callbacks into the controller. The texts and focus nodes live in the controller's state,
 * so they outlast the widgets that rebuild throws away. The price field and the book have holders
 * of their own because they are replaced more often than the rest.
 */
#include "pages/trade/quick_new/quick_new_form_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "pages/trade/order_trade/common/add_sub_button_page.h"
#include "pages/trade/order_trade/common/form_caption_column.h"
#include "pages/trade/order_trade/common/one_line_fit.h"
#include "pages/trade/order_trade/common/trade_warn_page.h"
#include "pages/trade/quick_new/quick_new_buy_logic.h"
#include "pages/trade/quick_new/quick_new_sell_logic.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "pages/trade/trade_new/view/search_code_pop_view.h"
#include "pages/trade/trade_new/view/trade_quick_num_page.h"
#include "pages/trade/trade_new/view/trade_shares_view.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/raised_button.h"
#include "widgets/thin_scroll_bar.h"
#include "widgets/widget_refresh.h"

namespace {

constexpr int kQuickNewFormFieldWidth = 180;
constexpr int kQuickNewFormDropPixels = 14; // the price type's caption and value, as its neighbours'
constexpr int kQuickNewFormAccountPixels = 14; // FieldDisablePage's caption
constexpr int kQuickNewFormLinePixels = 13; // the count and amount lines
constexpr int kQuickNewFormLineMinPixels = 9;
constexpr int kBookWidth = 220; // the order book beside the form column
constexpr int kQuickNewFormBarGap = 8; // between the rows and the scroll bar

// The margin ratio: no decimals when whole, else two.
QString ratioText(double ratio)
{
    // 30.0 equals its floor and gives "30"; 12.5 does not and gives "12.50".
    if (ratio == std::floor(ratio))
        return QString::number(qint64(ratio));
    return AppTool::toFixed(ratio, 2);
}

// `field` at its own width at the left of a full-width row of `parent`'s column.
QWidget *leftAligned(QWidget *field, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    field->setParent(row);
    layout->addWidget(field);
    // The stretch takes up the rest of the row, so the field is not pulled wider than its own
    // size.
    layout->addStretch(1);
    return row;
}

// The caption column of the form in the language shown.
int quickNewCaptionWidth(const QWidget *form)
{
    using Caption = FormCaptionColumn::Caption;
    constexpr int stepper = AddSubButtonPage::kCaptionPixels;
    // The list has to match the captions of the rows and their pixel sizes. A row with a caption
    // missing here could need more room than the shared column has.
    return FormCaptionColumn::width(
        form,
        { Caption { tr_("交易账号"), kQuickNewFormAccountPixels },
          Caption { tr_("名称/代码"), SearchCodePopView::kCaptionPixels },
          Caption { tr_("价格类型"), kQuickNewFormDropPixels },
          Caption { tr_("交易价格"), stepper }, Caption { tr_("交易数量"), stepper } });
}

QLabel *lineLabel(const char *name, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Plain text keeps the label from reading a currency or figure as markup.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                             .arg(color.name())
                             .arg(kQuickNewFormLinePixels));
    return label;
}

} // namespace

// Creates no widgets. build has to follow before the page is shown, since the event handlers use
// m_logic.
QuickNewFormPage::QuickNewFormPage(bool buy, QWidget *parent)
    : QWidget(parent)
    , m_buy(buy)
{ }

void QuickNewFormPage::build(QuickNewFormLogic *logic)
{
    m_logic = logic;
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 8, 12, 12);
    outer->setSpacing(12);
    // The layout must exist before this call, which fills it, and the widgets before the binding
    // below, whose redraw writes into them.
    rebuild();
    m_logic->bind(QString(), this, [this] { redraw(); });
    // A refresh replaces the widgets altogether: captions, colours and the caption width are read
    // only while building.
    WidgetRefresh::attach(this, [this] { rebuild(); });
}

void QuickNewFormPage::rebuild()
{
    QuickNewFormState &s = m_logic->form();
    // The cast holds because build installs a QHBoxLayout as the page's only layout.
    auto *outer = static_cast<QHBoxLayout *>(layout());
    while (QLayoutItem *item = outer->takeAt(0)) {
        // Deleting the widget takes its children along; the layout item is separate and is deleted
        // after it.
        if (item->widget())
            delete item->widget();
        delete item;
    }
    // The old price field went with the column above. Cleared here, the pointer is not deleted a
    // second time in rebuildDigits.
    m_price = nullptr;
    const TradeColorTool colors;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colors.bgColor());
    setPalette(palette);
    const QColor label = colors.leftTextColor();
    const QColor text = colors.fieldColor();
    const QColor hint = colors.hitStringColor();
    const QColor border = colors.borderColor();
    // Measured before the rows are made, as each of them gets this width and their fields line up.
    m_captionWidth = quickNewCaptionWidth(this);

    // The form holds the focus from the moment it is shown: the column takes it by itself.
    m_column = new QWidget(this);
    m_column->setObjectName(QStringLiteral("formColumn"));
    m_column->setFocusPolicy(Qt::ClickFocus);
    // The node stands for the whole page: onKey uses it to tell whether the focus lies inside this
    // form and whether the top dialog contains it.
    s.pageFocusNode.attach(this);
    auto *columnLayout = new QVBoxLayout(m_column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(8);
    auto *scroll = new QScrollArea(m_column);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Leaves the scroll area and its content unpainted, so the page's window colour shows through.
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    ThinScrollBar::style(scroll->verticalScrollBar());
    auto *rowsWidget = new QWidget;
    auto *rows = new QVBoxLayout(rowsWidget);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    scroll->setWidget(rowsWidget);
    columnLayout->addWidget(scroll, 1);
    // While the rows scroll (the QFII banner on a low window) the bar takes the right edge:
    // the rows keep a gap to it, so "1/4" never touches it.
    QScrollBar *bar = scroll->verticalScrollBar();
    // rowsWidget is the context object, so the connection ends with it and the captured layout,
    // which it owns, is not touched after a rebuild.
    connect(bar, &QScrollBar::rangeChanged, rowsWidget, [rows](int min, int max) {
        rows->setContentsMargins(0, 0, max > min ? kQuickNewFormBarGap : 0, 0);
    });

    m_warn = new TradeWarnPage(s.isWarn, rowsWidget);
    rows->addWidget(m_warn);

    FieldDisablePage::Options accountOptions;
    accountOptions.borderColor = colors.disableBorderColor();
    accountOptions.textWidth = m_captionWidth;
    accountOptions.fieldWidth = kQuickNewFormFieldWidth;
    accountOptions.fieldHeight = 32;
    // Starts with an empty value; redraw fills it in once the account number is known.
    m_account
        = new FieldDisablePage(tr_("交易账号"), label, QString(), text, accountOptions, rowsWidget);
    m_account->setObjectName(QStringLiteral("accountField"));
    if (m_account->layout())
        m_account->layout()->setContentsMargins(0, 0, 0, 0); // flush with the other rows
    rows->addWidget(leftAligned(m_account, rowsWidget));

    SearchCodePopView::Args codeArgs;
    codeArgs.selectBlock
        = [this](const std::shared_ptr<StockInfo> &stock) { m_logic->getStockData(stock); };
    codeArgs.code = s.stockInfo ? s.stockInfo->code : QString();
    codeArgs.stockCodeVC = &s.stockCodeVC;
    // Keeps the suggestions in the state, where Enter in the code field takes the first of them.
    codeArgs.searchBlock = [this](const QList<std::shared_ptr<StockInfo>> &list) {
        m_logic->form().searchList = list;
    };
    codeArgs.isSelectStock = s.isSelectStock;
    codeArgs.changeBlock = [this] { m_logic->codeAndNameChange(); };
    codeArgs.leftWidth = m_captionWidth;
    codeArgs.fieldWidth = kQuickNewFormFieldWidth;
    m_code = new SearchCodePopView(codeArgs, rowsWidget);
    m_code->setObjectName(QStringLiteral("codeField"));
    s.codeFocusNode.attach(m_code->field());
    rows->addWidget(leftAligned(m_code, rowsWidget));

    MyAlertButtonPage::Options typeOptions;
    // The form places limit orders only, so the price type is shown but cannot be changed, and its
    // handler is empty.
    typeOptions.canClick = false;
    typeOptions.leftMargin = 0;
    typeOptions.textWidth = m_captionWidth;
    typeOptions.fieldWidth = kQuickNewFormFieldWidth;
    typeOptions.fieldHeight = 32;
    typeOptions.fontSize = kQuickNewFormDropPixels;
    m_priceType = new MyAlertButtonPage(
        tr_("价格类型"), tr_("限价"), [] {}, label, text, hint, colors.disableBorderColor(),
        typeOptions, rowsWidget);
    m_priceType->setObjectName(QStringLiteral("priceTypeField"));
    rows->addWidget(leftAligned(m_priceType, rowsWidget));

    auto *priceRow = new QWidget(rowsWidget);
    auto *priceLayout = new QHBoxLayout(priceRow);
    priceLayout->setContentsMargins(0, 0, 0, 0);
    priceLayout->setSpacing(6);
    // Stays empty here. The price field depends on the number of decimals, which can change with
    // the instrument, so rebuildDigits puts it in and replaces it alone.
    m_priceHolder = new QWidget(priceRow);
    auto *priceHolderLayout = new QHBoxLayout(m_priceHolder);
    priceHolderLayout->setContentsMargins(0, 0, 0, 0);
    priceLayout->addWidget(m_priceHolder);
    m_currency = lineLabel("currency", label, priceRow);
    priceLayout->addWidget(m_currency);
    priceLayout->addStretch(1);
    rows->addWidget(priceRow);

    AddSubButtonPage::Args numArgs;
    numArgs.labelText = tr_("交易数量");
    numArgs.labelColor = label;
    // The field edits the text in the controller's state, so a typed quantity is still there after
    // a rebuild.
    numArgs.controller = &s.tradeNumVC;
    // Shares are whole numbers, so the stepper works without decimals.
    numArgs.digitInt = 0;
    numArgs.textColor = text;
    numArgs.hintText = tr_(m_buy ? "买入量" : "卖出量");
    numArgs.hintColor = hint;
    numArgs.borderColor = border;
    numArgs.onValueChanged = [this](const QString &value) { m_logic->numberChange(value); };
    numArgs.onAddSub = [this](bool up) { m_logic->numberPlusOrReduce(up); };
    numArgs.fieldWidth = kQuickNewFormFieldWidth;
    numArgs.labelWidth = m_captionWidth;
    m_num = new AddSubButtonPage(numArgs, rowsWidget);
    m_num->setObjectName(QStringLiteral("numField"));
    s.numFocusNode.attach(m_num->field());
    rows->addWidget(leftAligned(m_num, rowsWidget));

    m_countLine = lineLabel("countLine", label, rowsWidget);
    rows->addWidget(m_countLine);

    m_parts = new TradeQuickNumPage(
        s.partIndex, [this](int value) { m_logic->switchPartIndex(value); }, rowsWidget);
    for (int i = 0; i < 4; ++i)
        s.partFocusNodes[i].attach(m_parts->choices().value(i));
    rows->addWidget(m_parts);

    // One line at any figure: the text gets smaller rather than wrap.
    m_amountLine = lineLabel("amountLine", label, rowsWidget);
    // Replaces the sheet set by lineLabel with one that has no font size, because a size in the
    // sheet would override the one the fit chooses between 13 and 9 pixels.
    m_amountLine->setStyleSheet(QStringLiteral("color: %1;").arg(label.name()));
    // With the width ignored, a long amount cannot widen the column; the fit has to make do with
    // the room there is.
    m_amountLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_amountFit = new OneLineFit::Keeper(
        m_amountLine, [this] { return amountText(); }, kQuickNewFormLinePixels,
        kQuickNewFormLineMinPixels);
    rows->addWidget(m_amountLine);
    rows->addStretch(1);

    m_order = new RaisedButton(m_buy ? "买入" : "卖出", m_column);
    m_order->setObjectName(QStringLiteral("orderButton"));
    m_order->setColors(QColor(m_buy ? TradeColorTool::kBuy : TradeColorTool::kSell), Qt::white);
    m_order->setFixedHeight(36);
    m_order->setFocusPolicy(Qt::StrongFocus);
    s.orderFocusNode.attach(m_order);
    // The same entry as Enter and the last Tab step, so the guard against a second order holds for
    // all three.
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
    m_sharesHolder->setFixedWidth(kBookWidth);

    // Only the column stretches; the separator and the book keep their fixed widths of 1 and 220
    // pixels.
    outer->addWidget(m_column, 1);
    outer->addWidget(line);
    outer->addWidget(m_sharesHolder);

    // No instrument has -1 decimals, so the redraw that follows is certain to build the price
    // field anew.
    m_builtDigits = -1;
    redraw();
}

void QuickNewFormPage::rebuildDigits()
{
    QuickNewFormState &s = m_logic->form();
    // Runs on every redraw but does work only when the decimals changed, for instance from 3 to 2,
    // or when there is no field. Otherwise each quote would replace the field under the user's
    // hands.
    if (m_builtDigits == s.digitInt && m_price)
        return;
    m_builtDigits = s.digitInt;
    const TradeColorTool colors;
    // Read before the field is deleted, as the focus goes with it; it is given back to the new
    // field at the end.
    const bool priceFocused = s.priceFocusNode.hasFocus();
    delete m_price;
    AddSubButtonPage::Args priceArgs;
    priceArgs.labelText = tr_("交易价格");
    priceArgs.labelColor = colors.leftTextColor();
    // The price text lives in the state, so the new field takes over what the old one showed.
    priceArgs.controller = &s.tradePriceVC;
    priceArgs.digitInt = s.digitInt;
    priceArgs.textColor = colors.fieldColor();
    priceArgs.hintText = tr_(m_buy ? "买入价" : "卖出价");
    priceArgs.hintColor = colors.hitStringColor();
    priceArgs.borderColor = colors.borderColor();
    // The value passed in is not needed: the sizing reads the price from the form state.
    priceArgs.onValueChanged = [this](const QString &) { m_logic->recomputeAmount(); };
    priceArgs.onAddSub = [this](bool up) { m_logic->pricePlusOrReduce(up); };
    priceArgs.fieldWidth = kQuickNewFormFieldWidth;
    priceArgs.labelWidth = m_captionWidth;
    m_price = new AddSubButtonPage(priceArgs, m_priceHolder);
    m_price->setObjectName(QStringLiteral("priceField"));
    m_priceHolder->layout()->addWidget(m_price);
    s.priceFocusNode.attach(m_price->field());
    if (priceFocused)
        s.priceFocusNode.requestFocus();
}

void QuickNewFormPage::redraw()
{
    QuickNewFormState &s = m_logic->form();
    // First, so that a change of decimals has its new price field before the rest is refreshed.
    rebuildDigits();
    m_warn->setVisible(s.isWarn);
    m_account->setValue(tr_("证券") + QLatin1Char(' ') + s.accountNo);
    m_code->setCode(s.stockInfo ? s.stockInfo->code : QString(), s.isSelectStock);
    m_currency->setText(s.currency);
    m_countLine->setText(countText());
    for (RadioListTileSuper *choice : m_parts->choices())
        choice->setGroupValue(s.partIndex);
    fitAmountLine();
    redrawShares();
}

QString QuickNewFormPage::countText() const
{
    if (m_buy) {
        // The cast is right only if the controller given to build matches the side given to the
        // constructor. Nothing checks this at run time, so a new subclass has to keep the two in
        // step.
        const auto &s = static_cast<QuickNewBuyLogic *>(m_logic)->state();
        return tr_("可买股数") + AppTool::formatMoney(s.canBuyCount);
    }
    const auto &s = static_cast<QuickNewSellLogic *>(m_logic)->state();
    QString text = tr_("可卖股数") + AppTool::formatMoney(s.availableCount);
    const MainState *main = s.mainState();
    // The lendable part appears only when the session has a user whose rqstate is 1 and the count
    // is not 0; a missing rqstate counts as 0.
    if (main && main->user && main->user->rqstate.value_or(0) == 1 && s.lendableCount != 0)
        text += QStringLiteral(" (") + tr_("融券") + QStringLiteral(": ")
            + AppTool::formatMoney(s.lendableCount) + QLatin1Char(')');
    return text;
}

QString QuickNewFormPage::amountText() const
{
    if (m_buy) {
        const auto &s = static_cast<QuickNewBuyLogic *>(m_logic)->state();
        return tr_("保证金占用") + AppTool::formatMoney(s.marginAmount, 2)
            + QStringLiteral(" HKD    ") + tr_("保证金比例") + ratioText(s.marginRatio)
            + QLatin1Char('%');
    }
    const auto &s = static_cast<QuickNewSellLogic *>(m_logic)->state();
    // The sell amount uses the instrument's decimals, while the margin of the buy side above has
    // two.
    return tr_("预估总金额") + AppTool::formatMoney(s.estimateAmount, s.digitInt)
        + QStringLiteral("  HKD");
}

void QuickNewFormPage::fitAmountLine()
{
    // The text is not set here: the keeper fetches it through amountText and fits it, so a longer
    // figure gets its smaller font in the same step.
    if (m_amountFit)
        m_amountFit->refit();
}

void QuickNewFormPage::redrawShares()
{
    QuickNewFormState &s = m_logic->form();
    TradeSharesView::Args args;
    // Without an instrument the book is built from empty lists, so no levels of an earlier one
    // remain.
    if (s.stockInfo) {
        args.bidQtys = s.stockInfo->bidQtys;
        args.bidPrices = s.stockInfo->bidPrices;
        args.askQtys = s.stockInfo->askQtys;
        args.askPrices = s.stockInfo->askPrices;
        args.preClosingPrice = s.stockInfo->preClosingPrice;
    }
    args.stockInfo = s.stockInfo;
    args.digitInt = s.digitInt;
    // A price handed back by the book becomes the order price. Setting the text is followed by an
    // explicit recompute, as a typed price does through onValueChanged.
    args.priceBlock = [this](const QString &price) {
        m_logic->form().tradePriceVC.setText(price);
        m_logic->recomputeAmount();
    };
    // The view is built anew on every redraw, so it must hold nothing that has to last; that
    // belongs in the form state.
    delete m_shares;
    m_shares = new TradeSharesView(args, m_sharesHolder);
    m_shares->setObjectName(QStringLiteral("sharesView"));
    m_sharesHolder->layout()->addWidget(m_shares);
}

bool QuickNewFormPage::focusNextPrevChild(bool)
{
    // Tab walks the controller's ring (run from the key event on the bus), not Qt's chain.
    return true;
}

void QuickNewFormPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The form holds the focus from the moment it is shown, so its keys work at once.
    if (!m_logic->form().pageFocusNode.hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void QuickNewFormPage::mousePressEvent(QMouseEvent *event)
{
    // A press on free space takes the focus out of the fields. Enter then places an order, and the
    // arrow keys no longer step a value.
    m_logic->form().pageFocusNode.requestFocus();
    QWidget::mousePressEvent(event);
}
