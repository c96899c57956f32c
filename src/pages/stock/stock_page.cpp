/*
 * Lays out the stock screen and redraws it from the controller's state: watch list on the left,
 * header, period tabs and chart in the centre, order book and ticks on the right. The constructor
 * builds the widgets, then binds one redraw method to each update id, so clicks go to StockLogic
 * and come back as redraws of the parts concerned. The page keeps no market data itself; the
 * redraw methods read the state afresh each time. Charts are created only once their data exists,
 * and the watch-list panel only once its controller is registered.
 */
#include "pages/stock/stock_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <utility>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "kline_chart/zk_kline_chart.h"
#include "kline_chart/zk_minute_line_chart.h"
#include "pages/stock/qx_stock_detail_view.h"
#include "pages/stock/qx_stock_handicap_view.h"
#include "pages/trade/quick_new_trade_page.h"
#include "services/bean/quote_bounds.h"
#include "utils/common/app_tool.h"
#include "utils/common/quote_text.h"
#include "utils/translation/translate.h"
#include "widgets/button_switch_page.h"
#include "widgets/qx_click_image_and_title_btn.h"
#include "widgets/qx_icon_button.h"
#include "widgets/qx_stock_gear_market.h"
#include "pages/optional/optional_list_view.h"
#include "pages/optional/optional_logic.h"
#include "widgets/widget_refresh.h"

namespace {

const QString kStockNone = QStringLiteral("--");

QLabel *textLabel(QWidget *parent, const QString &name)
{
    // Starts with the placeholder, which the redraw methods also use when no instrument is chosen.
    // Plain text is forced because names come from market data, and QLabel would otherwise render
    // anything that looks like markup.
    auto *l = new QLabel(kStockNone, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

void styleLabel(QLabel *l, int px, const QColor &color, int weight = 400)
{
    // The colour is written with its alpha (#AARRGGBB), so translucent theme colours survive the
    // style sheet. Each call replaces the label's whole style sheet, which is why size and weight
    // are passed along with a mere colour change.
    l->setStyleSheet(QStringLiteral("color:%1;font-size:%2px;font-weight:%3;")
                         .arg(color.name(QColor::HexArgb))
                         .arg(px)
                         .arg(weight));
}

// A divider in the colour of palette slot `slot` (10: color10), drawn again after a theme
// switch.
QColor slotColor(int slot) { return QxColorConfig().colors().value(slot - 1); }

QWidget *divider(QWidget *parent, int slot, bool vertical)
{
    const QColor color = slotColor(slot);
    auto *d = new QWidget(parent);
    // applyTheme() finds dividers by this object name and reads the colour slot back from the
    // property, so a divider needs both to follow a theme switch.
    d->setObjectName(QStringLiteral("stockDivider"));
    d->setProperty("colorSlot", slot);
    d->setAttribute(Qt::WA_StyledBackground);
    d->setStyleSheet(QStringLiteral("background:%1;").arg(color.name(QColor::HexArgb)));
    if (vertical)
        d->setFixedWidth(1);
    else
        d->setFixedHeight(1);
    return d;
}

// The header's session text: the one part of the header row that gives way when the row is
// narrow (a laptop window, the English text). The caption goes first, so the session itself
// still reads whole; only then is the session cut with an ellipsis. Whenever anything is left
// out, the whole text is the tip. What is drawn is kept as the property "shownText".
class StockSessionLabel : public QLabel
{
public:
    using QLabel::QLabel;

    void setSession(const QString &caption, const QString &session)
    {
        // The session is kept apart from the caption so that refit() can fall back to it alone.
        // The label's own text stays the full one, and refit() reads it, so it has to be set
        // first.
        m_session = session;
        setText(caption + session);
        refit();
    }
    // QLabel's own minimum is wide enough for the whole text and would keep the row from squeezing
    // it. One ellipsis is the least width here, while the height stays QLabel's.
    QSize minimumSizeHint() const override
    {
        return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")),
                     QLabel::minimumSizeHint().height());
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        refit();
    }
    // Draws the fitted text in place of QLabel's own painting, which would draw the full text and
    // clip it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(contentsRect(), int(alignment()), m_shown);
    }

private:
    void refit()
    {
        const QFontMetrics metrics = fontMetrics();
        const int room = contentsRect().width();
        // Takes the longest form that fits. If the whole text needs 140 pixels and the session 90,
        // a room of 150 shows everything, 100 the session alone, and 60 the session cut at its
        // end.
        if (metrics.horizontalAdvance(text()) <= room)
            m_shown = text();
        else if (metrics.horizontalAdvance(m_session) <= room)
            m_shown = m_session;
        else
            m_shown = metrics.elidedText(m_session, Qt::ElideRight, room);
        // An empty tip removes an earlier one once the whole text fits again.
        setToolTip(m_shown == text() ? QString() : text());
        setProperty("shownText", m_shown);
        update();
    }

    QString m_session;
    QString m_shown;
};

} // namespace

// The order matters: panels are created before the builders that fill them, and the first redraws
// come last, because they use the header, right panel and tab widgets without checking that they
// exist.
StockPage::StockPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StockPage"));
    // A QWidget subclass paints the background from its style sheet only with this attribute. The
    // #StockPage selector keeps that colour from spreading to the children, so the object name has
    // to match it.
    setAttribute(Qt::WA_StyledBackground);
    const QxColorConfig colors;
    setStyleSheet(
        QStringLiteral("#StockPage{background:%1;}").arg(colors.color01.name(QColor::HexArgb)));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The watch-list panel, once the watch list's controller is registered.
    m_leftPanel = new QWidget(this);
    m_leftPanel->setObjectName(QStringLiteral("optionalListSlot"));
    new QVBoxLayout(m_leftPanel);
    m_leftPanel->layout()->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_leftPanel);
    // Does nothing yet if the watch-list controller is not registered; showEvent() tries again.
    placeOptionalList();

    auto *centre = new QWidget(this);
    auto *column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(divider(centre, 10, false));
    connect(m_logic.get(), &StockLogic::focusWatchList, this, [this] { focusWatchList(); });
    StockLogic *logic = m_logic.get();
    ButtonSwitchPage::Params tabs;
    tabs.titles = logic->state().kChartType;
    tabs.index = logic->state().kChartSelectedType;
    // A tap only changes the controller's selection; the highlighted tab follows through the kTabs
    // redraw, which also moves it back when a chart request fails.
    tabs.onTap = [logic](int i) { logic->changeKChartType(i); };
    tabs.itemWidth = 90;
    tabs.itemHeight = 28;
    tabs.radius = 2;
    tabs.borderWidth = 0;
    tabs.textColor = colors.color37;
    tabs.selectedTextColor = colors.color02;
    tabs.bgColor = colors.color01;
    tabs.selectedBgColor = colors.color10;
    m_tabs = new ButtonSwitchPage(tabs, centre);
    m_tabs->setObjectName(QStringLiteral("periodTabs"));
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(10, 10, 10, 10);
    tabRow->addWidget(m_tabs);
    tabRow->addStretch(1);
    column->addLayout(tabRow);
    m_chartArea = new QWidget(centre);
    m_chartArea->setObjectName(QStringLiteral("chartArea"));
    auto *chartLayout = new QVBoxLayout(m_chartArea);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    // The chart area takes the height left over by header and tabs, and the centre column, added
    // below with the same factor, the width left over by the side panels.
    column->addWidget(m_chartArea, 1);
    row->addWidget(centre, 1);

    auto *vertical = divider(this, 10, true);
    row->addWidget(vertical);

    m_rightPanel = new QWidget(this);
    m_rightPanel->setObjectName(QStringLiteral("stockRightPanel"));
    m_rightPanel->setFixedWidth(320);
    auto *right = new QVBoxLayout(m_rightPanel);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addWidget(buildRightHead());
    right->addWidget(divider(m_rightPanel, 38, false));
    m_handicap = new QxStockHandicapView(320, m_rightPanel);
    right->addWidget(m_handicap);
    m_gearSlot = new QWidget(m_rightPanel);
    m_gearSlot->setObjectName(QStringLiteral("gearMarketSlot"));
    new QVBoxLayout(m_gearSlot);
    m_gearSlot->layout()->setContentsMargins(0, 0, 0, 0);
    m_gear = new QxStockGearMarket(m_gearSlot);
    m_gearSlot->layout()->addWidget(m_gear);
    right->addWidget(m_gearSlot);
    m_detail = new QxStockDetailView(320, m_rightPanel);
    // The tick list gets the stretch, so the order figures above it keep their natural height.
    right->addWidget(m_detail, 1);
    row->addWidget(m_rightPanel);

    // From here on an update of an id redraws just the matching part. The redraws that follow draw
    // the state as it stands now, since updates sent before the binding did not reach the page.
    logic->bind(StockLogic::kHeader, this, [this] { redrawHeader(); });
    logic->bind(StockLogic::kTabs, this, [this] { redrawTabs(); });
    logic->bind(StockLogic::kChart, this, [this] { redrawChart(); });
    logic->bind(StockLogic::kTicks, this, [this] { redrawTicks(); });
    logic->bind(StockLogic::kPanels, this, [this] { redrawPanels(); });
    redrawHeader();
    redrawTabs();
    redrawChart();
    redrawTicks();
    redrawPanels();
    // A theme or language switch while the page lives.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

void StockPage::applyTheme()
{
    // The first call is passed over, so only later theme or language switches do the work below.
    if (!m_themeApplied) {
        m_themeApplied = true; // the constructor drew the current theme already
        return;
    }
    const QxColorConfig colors;
    setStyleSheet(
        QStringLiteral("#StockPage{background:%1;}").arg(colors.color01.name(QColor::HexArgb)));
    // Dividers are looked up by name instead of being kept in members, so new ones made with
    // divider() are recoloured without a change here.
    for (QWidget *d : findChildren<QWidget *>(QStringLiteral("stockDivider")))
        d->setStyleSheet(
            QStringLiteral("background:%1;")
                .arg(slotColor(d->property("colorSlot").toInt()).name(QColor::HexArgb)));
    styleLabel(m_code, 14, colors.color02);
    styleLabel(m_name, 16, colors.color02, 600);
    styleLabel(m_session, 12, colors.color37);
    styleLabel(m_headName, 16, colors.color02, 700);
    styleLabel(m_headCode, 14, colors.color37);
    styleLabel(m_currency, 14, colors.color37);
    // Works on a copy of the current parameters, so titles, sizes and the tap handler are carried
    // over and only the colours change.
    ButtonSwitchPage::Params tabs = m_tabs->params();
    tabs.textColor = colors.color37;
    tabs.selectedTextColor = colors.color02;
    tabs.bgColor = colors.color01;
    tabs.selectedBgColor = colors.color10;
    m_tabs->setParams(tabs);
    m_orderButton->setTitle(tr_("下单"));
    m_delay->setText(tr_("延时"));
    // The order book figures and the tick list keep their colours and labels from when they
    // were built: new ones, filled again from the state.
    auto *right = static_cast<QVBoxLayout *>(m_rightPanel->layout());
    auto *handicap = new QxStockHandicapView(320, m_rightPanel);
    // replaceWidget() hands back the old layout item, which the caller must delete; the old view
    // is not deleted with it and goes separately through deleteLater().
    delete right->replaceWidget(m_handicap, handicap);
    m_handicap->deleteLater();
    m_handicap = handicap;
    auto *detail = new QxStockDetailView(320, m_rightPanel);
    delete right->replaceWidget(m_detail, detail);
    m_detail->deleteLater();
    m_detail = detail;
    // Fills the views just created: redrawHeader() the order figures, redrawTicks() the tick list.
    // It also writes the header's session text in the new language.
    redrawHeader();
    redrawTicks();
}

QWidget *StockPage::buildHeader()
{
    const QxColorConfig colors;
    StockLogic *logic = m_logic.get();
    StockState &st = logic->state();
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("stockHeader"));
    header->setFixedHeight(36);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    // The toggles start from the state's button info and get it again on each redrawHeader(),
    // which is how a changed title or selection reaches them.
    m_leftToggle = new QxIconButton(
        st.showOptionalListBtn, [logic] { logic->showOptionalListBtnClick(); }, header);
    m_leftToggle->setObjectName(QStringLiteral("leftToggle"));
    m_leftToggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_leftToggle);
    row->addSpacing(16);
    m_code = textLabel(header, QStringLiteral("headerCode"));
    m_name = textLabel(header, QStringLiteral("headerName"));
    m_price = textLabel(header, QStringLiteral("headerPrice"));
    m_change = textLabel(header, QStringLiteral("headerChange"));
    m_percent = textLabel(header, QStringLiteral("headerPercent"));
    styleLabel(m_code, 14, colors.color02);
    styleLabel(m_name, 16, colors.color02, 600);
    // Four gaps for five labels: 8 pixels between code and name, 12 between the others. The labels
    // are aligned at the bottom because their font sizes differ.
    const int gaps[] = { 8, 12, 12, 12 };
    QLabel *labels[] = { m_code, m_name, m_price, m_change, m_percent };
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            row->addSpacing(gaps[i - 1]);
        row->addWidget(labels[i], 0, Qt::AlignBottom);
    }
    row->addSpacing(12);
    // Must be a StockSessionLabel although the member is used as a plain label elsewhere, because
    // redrawHeader() casts it back to call setSession().
    m_session = new StockSessionLabel(kStockNone, header);
    m_session->setObjectName(QStringLiteral("sessionText"));
    m_session->setTextFormat(Qt::PlainText);
    m_session->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_session->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    styleLabel(m_session, 12, colors.color37);
    // The figures keep their room; the session text takes what is left of it.
    row->addWidget(m_session, 1);
    m_orderButton = new QxClickImageAndTitleBtn(
        QStringLiteral("assets/images/btn_icon_order.png"), QSize(80, 30), tr_("下单"),
        QColor(0xFFF4B019), [this] { onOrderClick(); },
        QxClickImageAndTitleBtnOptions { .gap = 6, .textSize = 14, .imageWidth = 16 }, header);
    m_orderButton->setObjectName(QStringLiteral("orderButton"));
    m_orderButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_orderButton);
    m_optionalButton = new QxIconButton(
        st.isOptionalBtn, [this] { onOptionalClick(); }, header);
    m_optionalButton->setObjectName(QStringLiteral("optionalButton"));
    m_optionalButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_optionalButton);
    row->addSpacing(20);
    m_fullScreenButton = new QxIconButton(
        st.fullScreenBtn, [logic] { logic->fullScreenBtnClick(); }, header);
    m_fullScreenButton->setObjectName(QStringLiteral("fullScreenButton"));
    m_fullScreenButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_fullScreenButton);
    row->addSpacing(20);
    m_rightToggle = new QxIconButton(
        st.showStockDetailBtn, [logic] { logic->showStockDetailBtnClick(); }, header);
    m_rightToggle->setObjectName(QStringLiteral("rightToggle"));
    m_rightToggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_rightToggle);
    return header;
}

QWidget *StockPage::buildRightHead()
{
    const QxColorConfig colors;
    // Needs m_rightPanel as the parent, so the panel has to exist before this is called.
    auto *head = new QWidget(m_rightPanel);
    head->setObjectName(QStringLiteral("stockRightHead"));
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(12, 10, 12, 10);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    m_headName = textLabel(head, QStringLiteral("headName"));
    m_headCode = textLabel(head, QStringLiteral("headCode"));
    styleLabel(m_headName, 16, colors.color02, 700);
    styleLabel(m_headCode, 14, colors.color37);
    column->addWidget(m_headName);
    column->addWidget(m_headCode);
    auto *prices = new QHBoxLayout;
    prices->setSpacing(8);
    m_headPrice = textLabel(head, QStringLiteral("headPrice"));
    m_headChange = textLabel(head, QStringLiteral("headChange"));
    m_headPercent = textLabel(head, QStringLiteral("headPercent"));
    prices->addWidget(m_headPrice, 0, Qt::AlignBottom);
    prices->addWidget(m_headChange, 0, Qt::AlignBottom);
    prices->addWidget(m_headPercent, 0, Qt::AlignBottom);
    prices->addStretch(1);
    column->addLayout(prices);
    row->addLayout(column, 1);
    auto *badges = new QVBoxLayout;
    badges->setSpacing(6);
    // Created once and then only shown or hidden by redrawHeader(), following isDelay. Its colour
    // is fixed, so applyTheme() renews just its text.
    m_delay = new QLabel(tr_("延时"), head);
    m_delay->setObjectName(QStringLiteral("delayBadge"));
    m_delay->setTextFormat(Qt::PlainText);
    m_delay->setStyleSheet(QStringLiteral("color:#f4b019;font-size:14px;border:1px solid #f4b019;"
                                          "border-radius:2px;padding:1px 4px;"));
    m_currency = textLabel(head, QStringLiteral("headCurrency"));
    styleLabel(m_currency, 14, colors.color37);
    badges->addWidget(m_delay, 0, Qt::AlignRight);
    badges->addWidget(m_currency, 0, Qt::AlignRight);
    badges->addStretch(1);
    row->addLayout(badges);
    return head;
}

QColor StockPage::getColor() const
{
    // Uses the order figures' own rule, so the price in the header and the figures beside it take
    // the same colour.
    return QxStockHandicapView::getColor(m_logic->state().stockInfo.get());
}

void StockPage::onOrderClick()
{
    // The account check answers through a callback, by which time the page may have been
    // destroyed; the guarded pointer then reads null and nothing opens.
    QPointer<StockPage> self(this);
    AppTool().isAccountFreeze([self](bool frozen) {
        if (!self)
            return;
        if (frozen) {
            AppTool().showFreezeTips();
            return;
        }
        // The dialog gets the instrument shown when the check answers. A click outside does not
        // close it, so a half-filled order is not lost that way.
        kit::Overlay::present(new QuickNewTradePage(self->m_logic->state().stockInfo),
                              kit::Overlay::DialogOptions { .dismissOnTapOutside = false });
    });
}

void StockPage::onOptionalClick()
{
    QPointer<StockPage> self(this);
    // A frozen account gets the notice instead of a change. Otherwise the controller decides
    // between adding and removing from the button's present state.
    AppTool().isAccountFreeze([self](bool frozen) {
        if (!self)
            return;
        if (frozen)
            AppTool().showFreezeTips();
        else
            self->m_logic->isOptionalBtnClick();
    });
}

// Redraws the header row and the whole upper right panel, as both show the same quote. It runs for
// each pushed quote, so it only sets values on existing widgets and creates none itself.
void StockPage::redrawHeader()
{
    const StockState &st = m_logic->state();
    const StockInfo *s = st.stockInfo.get();
    // The number of decimals depends on the instrument's inner code; 2 is just the fallback while
    // none is chosen.
    const int decimals = s ? getFixed(s->innerCode) : 2;
    const QColor rise = getColor();
    m_code->setText(s ? s->code : kStockNone);
    m_name->setText(s ? s->name : kStockNone);
    m_price->setText(s ? QuoteText::tradeLevel(s->lastPrice, decimals) : kStockNone);
    m_change->setText(s ? QuoteText::change(s->riseNum, decimals) : kStockNone);
    // The percent sign is added outside the choice, so without an instrument the label reads
    // "--%".
    m_percent->setText((s ? QuoteText::change(s->risePercent, 2) : kStockNone)
                       + QStringLiteral("%"));
    // Restyled on each redraw, because the colour depends on the instrument's current figures and
    // not only on the theme.
    styleLabel(m_price, 16, rise, 700);
    styleLabel(m_change, 14, rise, 700);
    styleLabel(m_percent, 14, rise, 700);
    static_cast<StockSessionLabel *>(m_session)->setSession(
        tr_("当前场次"), st.currentSession.isEmpty() ? tr_("不在交易时间段") : st.currentSession);

    m_headName->setText(s ? s->name : kStockNone);
    m_headCode->setText(s ? s->code : kStockNone);
    m_headPrice->setText(s ? QuoteText::tradeLevel(s->lastPrice, decimals) : kStockNone);
    m_headChange->setText(s ? QuoteText::change(s->riseNum, decimals) : kStockNone);
    // Unlike the header's percentage, this one is not fixed to two decimals: up to 15 significant
    // digits are written and trailing zeros dropped, so 1.5 gives "1.5%". A value outside the
    // bounds of a price shows as "--%".
    m_headPercent->setText((s && quote_bounds::isPrice(s->risePercent)
                                ? QString::number(s->risePercent, 'g', 15)
                                : kStockNone)
                           + QStringLiteral("%"));
    // Without an instrument an empty book is set explicitly, or the levels of the last one would
    // stay on screen.
    if (s)
        m_gear->setBook(s->bidQtys, s->bidPrices, s->preClosingPrice, decimals, s->askQtys,
                        s->askPrices);
    else
        m_gear->setBook({}, {}, 0, 2, {}, {});
    styleLabel(m_headPrice, 20, rise, 700);
    styleLabel(m_headChange, 14, rise, 700);
    styleLabel(m_headPercent, 14, rise, 700);
    m_delay->setVisible(st.isDelay);
    // The currency is optional in the data, so both a missing instrument and a missing currency
    // give the placeholder.
    m_currency->setText(s && s->moneyType ? *s->moneyType : kStockNone);

    m_leftToggle->setInfo(st.showOptionalListBtn);
    m_rightToggle->setInfo(st.showStockDetailBtn);
    m_optionalButton->setInfo(st.isOptionalBtn);
    m_fullScreenButton->setInfo(st.fullScreenBtn);
    m_handicap->build(st.stockInfo, decimals);
}

void StockPage::redrawTabs()
{
    const StockState &st = m_logic->state();
    // Stocks and indices have different titles. They are set only when they differ, so an ordinary
    // tab change just moves the index; the titles go first so that the index applies to the new
    // set.
    if (m_tabs->params().titles != st.kChartType)
        m_tabs->setTitles(st.kChartType);
    m_tabs->setIndex(st.kChartSelectedType);
}

namespace {

// Takes a chart out of its host for good, now: it is hidden and unparented at once (no search
// of the page finds it again) and deleted once the events queued for it have run.
template <class Chart> void discardChart(Chart *&chart)
{
    // Deletion is deferred because the redraw may have been started by an event the chart is still
    // handling. Clearing the caller's pointer, passed by reference, makes the next redraw with
    // data build a new chart.
    chart->hide();
    chart->setParent(nullptr);
    chart->deleteLater();
    chart = nullptr;
}

} // namespace

// Works in two steps: hand the selected tab's data to its chart, creating the chart if needed,
// then decide which of the two is visible. Both sets of data can be in the state at once, so the
// tab settles which one counts.
void StockPage::redrawChart()
{
    const StockState &st = m_logic->state();
    const bool minuteTab = st.kChartSelectedType == 0;
    if (minuteTab && st.minuteParam) {
        // The chart gets its own read-only copy: quotes folded into the state later do not change
        // what it holds until the next kChart redraw passes a new copy.
        auto param = std::make_shared<const MinuteChartParamInfo>(*st.minuteParam);
        if (!m_minuteChart) {
            m_minuteChart
                = new ZkMinuteLineChart(param, ZkMinuteLineChart::Options {}, m_chartArea);
            m_minuteChart->setObjectName(QStringLiteral("minuteChart"));
            m_chartArea->layout()->addWidget(m_minuteChart);
        } else {
            m_minuteChart->setParamInfo(param);
        }
    }
    if (!minuteTab && st.kLineParam) {
        auto param = std::make_shared<const KLineChartParamInfo>(*st.kLineParam);
        if (!m_kLineChart) {
            m_kLineChart = new ZkKLineChart(param, ZkKLineChart::Options {}, m_chartArea);
            m_kLineChart->setObjectName(QStringLiteral("kLineChart"));
            m_chartArea->layout()->addWidget(m_kLineChart);
        } else {
            // Passing new data to the existing chart, instead of replacing it, lets a pushed quote
            // update the bars without building the widget anew.
            m_kLineChart->setParamInfo(param);
        }
    }
    // The chart shown so far stays until the new tab's data is built; a new instrument starts
    // empty.
    const bool noInstrumentData = !st.minuteParam && !st.kLineParam && st.tradeTime.isEmpty();
    // After a switch from the minute chart to a K-line tab with no bars yet, minuteParam is set
    // and kLineParam is not, so the minute chart stays. Once the bars arrive, the second condition
    // fails and it is hidden, but kept for reuse.
    if (m_minuteChart)
        m_minuteChart->setVisible(st.minuteParam && (minuteTab || !st.kLineParam)
                                  && !noInstrumentData);
    // A K-line chart taken out of view (another instrument, or the minute chart shown instead)
    // goes: the next one starts with its initial scroll, zoom, indicator and no selected bar.
    const bool kLineShown = st.kLineParam && (!minuteTab || !st.minuteParam) && !noInstrumentData;
    if (m_kLineChart && !kLineShown)
        discardChart(m_kLineChart);
    else if (m_kLineChart)
        m_kLineChart->setVisible(true);
}

void StockPage::redrawTicks()
{
    const StockState &st = m_logic->state();
    const StockInfo *s = st.stockInfo.get();
    // The tick list is passed by address straight from the state. The previous close goes along
    // with the prices, and 0 stands in for it while no instrument is chosen.
    m_detail->build(&st.detailList, s ? getFixed(s->innerCode) : 2, s ? s->preClosingPrice : 0);
    redrawHeader();
}

void StockPage::redrawPanels()
{
    const StockState &st = m_logic->state();
    // For these two buttons, selected means that the panel is open. Full screen needs no case of
    // its own, because the controller sets both flags when it is switched.
    m_leftPanel->setVisible(st.showOptionalListBtn.isSelected);
    m_rightPanel->setVisible(st.showStockDetailBtn.isSelected);
}

void StockPage::placeOptionalList()
{
    // May be called any number of times: it returns if the list is already placed or its
    // controller is still missing.
    if (m_optionalList || !kit::Registry::instance().find<OptionalLogic>())
        return;
    QPointer<StockLogic> stock = m_logic.get();
    m_optionalList = new OptionalListView(
        { .onStockClick =
              [stock](const OptionalRow &row) {
                  if (!stock)
                      return;
                  // The row goes to this screen with the default arguments, as a stock and not an
                  // index, starting at the minute chart. The watch list is told as well, even when
                  // the row is the instrument already shown and the first call returns early.
                  stock->onStockClick(row);
                  if (auto *watch = kit::Registry::instance().find<OptionalLogic>())
                      watch->onStockClick(row);
              } },
        m_leftPanel);
    m_leftPanel->layout()->addWidget(m_optionalList);
}

void StockPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Second chance for the panel, in case the controller was registered after the page was built.
    // It has to come before the focus, which needs the list to exist.
    placeOptionalList();
    // Reads the flag and clears it in one step, so a pending request is served once and later
    // shows leave the focus where it is.
    if (std::exchange(m_focusPending, false))
        focusWatchList();
}

void StockPage::focusWatchList()
{
    // The page is announced before it is shown: the panel takes the focus now, and again
    // when the page shows (a panel placed only then, or a focus moved meanwhile).
    if (!isVisible())
        m_focusPending = true;
    // If the list is not placed yet, the pending flag alone carries the request until showEvent()
    // has created it.
    if (m_optionalList)
        m_optionalList->setFocus(Qt::OtherFocusReason);
}

void StockPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The panel takes a fifth of the whole window, not of this page, with the fraction cut off: a
    // window 1366 wide gives 273. The width is fixed, so the centre column absorbs the rest of a
    // resize.
    m_leftPanel->setFixedWidth(int(window()->width() * 0.2));
}
