/*
 * Assembles the trading screen: a top switch over a securities and an options side, with the watch
 * list and the account in a column at the left. Taps go to TradeLogic; the redraw methods bound to
 * its ids read TradeState back, and each brings one region of the page up to date. applyTheme
 * renews colours and translated titles. Both sides are built before anything is bound, since the
 * redraw methods rely on their widgets. Tab pages, charts and the watch list are made only when
 * they are needed.
 */
#include "pages/trade/trade_page.h"

#include <QHBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kline_chart/zk_kline_chart.h"
#include "kline_chart/zk_minute_line_chart.h"
#include "pages/optional/optional_list_view.h"
#include "pages/optional/optional_logic.h"
#include "pages/trade/account/trade_account_page.h"
#include "pages/trade/algo/view/trade_algorithm_page.h"
#include "pages/trade/history/trade_history_page.h"
#include "pages/trade/option/option_history_page.h"
#include "pages/trade/option/option_trade_page.h"
#include "pages/trade/order_list/trade_order_list_page.h"
#include "pages/trade/pool/trade_pool_page.h"
#include "pages/trade/position/trade_position_page.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "pages/trade/trade_new/view/trade_new_page.h"
#include "services/bean/quote_bounds.h"
#include "utils/common/quote_text.h"
#include "utils/translation/translate.h"
#include "widgets/button_switch_page.h"
#include "widgets/keep_alive_page.h"
#include "widgets/qx_icon_button.h"
#include "widgets/widget_refresh.h"

namespace {

QString hex(const QColor &c) { return c.name(QColor::HexArgb); }

void styleLabel(QLabel *label, int px, const QColor &color, int weight = 400)
{
    QFont font = label->font();
    font.setPixelSize(px);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// A switch in the trade page's colours.
ButtonSwitchPage::Params switchParams(const QStringList &titles, int index,
                                      std::function<void(int)> onTap, double itemWidth)
{
    const QxColorConfig colors;
    ButtonSwitchPage::Params p;
    p.titles = titles;
    p.index = index;
    p.onTap = std::move(onTap);
    // Wide enough for the longest translated title.
    QFont font;
    font.setPixelSize(int(p.textSelectedSize));
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The width passed in is a minimum, and all items share the result. Titles are measured after
    // translation, in bold and at the selected size, with 24 px of room: a title of 70 px turns a
    // minimum of 80 into 94 but leaves one of 110 as it is.
    for (const QString &title : titles)
        itemWidth = std::max(itemWidth, double(metrics.horizontalAdvance(tr_(title)) + 24));
    p.itemWidth = itemWidth;
    p.textColor = colors.color37;
    p.selectedTextColor = colors.color02;
    p.bgColor = colors.color01;
    p.selectedBgColor = colors.color10;
    p.borderColor = TradeColorTool().bgLineColor();
    p.itemHeight = 36;
    return p;
}

} // namespace

TradePage::TradePage(QWidget *parent, int clickDelayMs)
    : QWidget(parent)
    , m_clickDelayMs(clickDelayMs)
{
    setObjectName(QStringLiteral("TradePage"));
    // A QWidget subclass paints a style sheet background only with this attribute, and applyTheme
    // sets the page's background that way.
    setAttribute(Qt::WA_StyledBackground);
    TradeLogic *logic = m_logic.get();
    const TradeState &st = logic->state();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *topRow = new QHBoxLayout;
    topRow->setContentsMargins(10, 6, 10, 6);
    m_topSwitch = new ButtonSwitchPage(
        switchParams(
            st.topType, st.topSelectedType, [logic](int i) { logic->changeTopType(i); }, 110),
        this);
    m_topSwitch->setObjectName(QStringLiteral("topSwitch"));
    topRow->addWidget(m_topSwitch);
    topRow->addStretch(1);
    column->addLayout(topRow);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_left = new QWidget(this);
    m_left->setObjectName(QStringLiteral("tradeLeft"));
    m_leftColumn = new QVBoxLayout(m_left);
    m_leftColumn->setContentsMargins(0, 0, 0, 0);
    m_leftColumn->setSpacing(0);
    m_account = new TradeAccountPage(m_left);
    m_leftColumn->addWidget(m_account);
    body->addWidget(m_left);

    m_sides = new QStackedWidget(this);
    m_sides->setObjectName(QStringLiteral("sides"));
    // The order of these two calls gives topPageController.page its meaning in redrawTop: 0 is the
    // securities side, 1 the options side.
    m_sides->addWidget(buildSecuritiesSide());
    m_sides->addWidget(buildOptionsSide());
    body->addWidget(m_sides, 1);
    column->addLayout(body, 1);

    logic->bind(TradeLogic::kTop, this, [this] { redrawTop(); });
    logic->bind(TradeLogic::kTabs, this, [this] { redrawTabs(); });
    logic->bind(TradeLogic::kTabPages, this, [this] { redrawTabPages(); });
    logic->bind(TradeLogic::kExpand, this, [this] { redrawExpand(); });
    logic->bind(TradeLogic::kHead, this, [this] { redrawHead(); });
    logic->bind(TradeLogic::kPeriod, this, [this] { redrawPeriod(); });
    logic->bind(TradeLogic::kChart, this, [this] { redrawChart(); });
    logic->bind(TradeLogic::kOption, this, [this] { redrawOption(); });
    logic->bind(QString(), this, [this] {
        redrawTop();
        redrawTabs();
        redrawTabPages();
        redrawExpand();
        redrawHead();
        redrawPeriod();
        redrawChart();
        redrawOption();
    });
    // The list exists only once placeWatchList has made it; a request for focus before that does
    // nothing.
    connect(logic, &TradeLogic::focusWatchList, this, [this] {
        if (m_optionalList)
            m_optionalList->setFocus(Qt::OtherFocusReason);
    });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
    redrawTabs();
    redrawTabPages();
    redrawExpand();
    redrawHead();
    redrawChart();
}

// Stacks the order form and the chart, side by side in m_upper, over the tab area. The two areas
// share the height 3 to 2, so 1000 px split into about 600 and 400. When redrawExpand hides
// m_upper, the layout gives the whole height to the tabs.
QWidget *TradePage::buildSecuritiesSide()
{
    TradeLogic *logic = m_logic.get();
    const TradeState &st = logic->state();
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("securitiesSide"));
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_upper = new QWidget(side);
    m_upper->setObjectName(QStringLiteral("upperArea"));
    auto *upperRow = new QHBoxLayout(m_upper);
    upperRow->setContentsMargins(0, 0, 0, 0);
    upperRow->setSpacing(0);

    auto *order = new QWidget(m_upper);
    order->setObjectName(QStringLiteral("orderColumn"));
    // The form's rows and its order book side by side: half the side, within what they need.
    order->setMinimumWidth(440);
    order->setMaximumWidth(720);
    auto *orderColumn = new QVBoxLayout(order);
    orderColumn->setContentsMargins(0, 0, 0, 0);
    orderColumn->setSpacing(0);
    auto *orderTitle = new QLabel(order);
    // applyTheme finds this label by its object name to set its text and font, so the name must
    // stay the same in both places.
    orderTitle->setObjectName(QStringLiteral("orderTitle"));
    orderTitle->setFixedHeight(36);
    orderTitle->setContentsMargins(10, 0, 0, 0);
    orderColumn->addWidget(orderTitle);
    auto *form = new TradeNewPage(order);
    orderColumn->addWidget(form, 1);
    upperRow->addWidget(order, 1);

    auto *chartColumn = new QWidget(m_upper);
    chartColumn->setObjectName(QStringLiteral("chartColumn"));
    auto *chart = new QVBoxLayout(chartColumn);
    chart->setContentsMargins(0, 0, 0, 0);
    chart->setSpacing(0);
    chart->addWidget(buildKChartHeadView());
    m_periodSwitch = new ButtonSwitchPage(switchParams(
                                              st.kChartType, st.kChartSelectedType,
                                              [logic](int i) { logic->changeKChartType(i); }, 64),
                                          chartColumn);
    m_periodSwitch->setObjectName(QStringLiteral("periodSwitch"));
    chart->addWidget(m_periodSwitch, 0, Qt::AlignLeft);
    m_chartArea = new QWidget(chartColumn);
    m_chartArea->setObjectName(QStringLiteral("chartArea"));
    // The area starts empty; redrawChart adds the chart for the selected period to this layout.
    auto *chartLayout = new QVBoxLayout(m_chartArea);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chart->addWidget(m_chartArea, 1);
    upperRow->addWidget(chartColumn, 1);
    column->addWidget(m_upper, 3);

    auto *tabArea = new QWidget(side);
    tabArea->setObjectName(QStringLiteral("tabArea"));
    auto *tabColumn = new QVBoxLayout(tabArea);
    tabColumn->setContentsMargins(0, 0, 0, 0);
    tabColumn->setSpacing(0);
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(0, 0, 10, 0);
    m_tabSwitch = new ButtonSwitchPage(
        switchParams(
            st.listType, st.listSelectedType, [logic](int i) { logic->changeListType(i); }, 80),
        tabArea);
    m_tabSwitch->setObjectName(QStringLiteral("tabSwitch"));
    tabRow->addWidget(m_tabSwitch);
    tabRow->addStretch(1);
    BtnInfo expand;
    expand.title = tr_("展开");
    expand.image = QStringLiteral("assets/images/kline_icon_fullscreen.png");
    expand.hoverImage = QStringLiteral("assets/images/kline_icon_fullscreen_hover.png");
    expand.selectedImage = QStringLiteral("assets/images/kline_icon_fullscreen_selected.png");
    expand.selectedHoverImage
        = QStringLiteral("assets/images/kline_icon_fullscreen_selected_hover.png");
    m_expand = new QxIconButton(
        expand, [logic] { logic->changeTradeTypeList(); }, tabArea);
    m_expand->setObjectName(QStringLiteral("expand"));
    tabRow->addWidget(m_expand);
    tabColumn->addLayout(tabRow);
    // Left without pages here, as redrawTabPages fills it from the tab list in the state.
    m_tabPages = new QStackedWidget(tabArea);
    m_tabPages->setObjectName(QStringLiteral("tabPages"));
    tabColumn->addWidget(m_tabPages, 1);
    column->addWidget(tabArea, 2);
    return side;
}

QWidget *TradePage::buildOptionsSide()
{
    TradeLogic *logic = m_logic.get();
    const TradeState &st = logic->state();
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("optionsSide"));
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_optionSwitch
        = new ButtonSwitchPage(switchParams(
                                   st.optionType, st.optionSelectedType,
                                   [logic](int i) { logic->changeOptionListType(i); }, 100),
                               side);
    m_optionSwitch->setObjectName(QStringLiteral("optionSwitch"));
    column->addWidget(m_optionSwitch, 0, Qt::AlignLeft);
    m_optionPages = new QStackedWidget(side);
    m_optionPages->setObjectName(QStringLiteral("optionPages"));
    // The order matters: redrawOption uses optionPageController.page as the index, with 0 for
    // trading and 1 for the history. The pages are made without a parent because the stack takes
    // ownership when they are added.
    m_optionPages->addWidget(new KeepAlivePage(new OptionTradePage));
    m_optionPages->addWidget(new KeepAlivePage(new OptionHistoryPage));
    column->addWidget(m_optionPages, 1);
    return side;
}

QWidget *TradePage::buildKChartHeadView()
{
    auto *head = new QWidget(this);
    head->setObjectName(QStringLiteral("chartHead"));
    head->setFixedHeight(36);
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(16);
    // The labels are addressed by position later, so this order must match the list that headTexts
    // returns and the styling by index in redrawHead.
    for (const char *name : { "code", "name", "price", "change", "rate" }) {
        auto *label = new QLabel(head);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        row->addWidget(label);
        m_head.append(label);
    }
    row->addStretch(1);
    return head;
}

// The sign of the change picks the colour. No instrument and a change of exactly 0 both fall
// through to the neutral colour.
QColor TradePage::getColor(const StockInfo *stock)
{
    if (stock && stock->riseNum > 0)
        return QColor::fromRgba(kRise);
    if (stock && stock->riseNum < 0)
        return QColor::fromRgba(kFall);
    return QxColorConfig().color32;
}

QStringList TradePage::headTexts(const StockInfo *stock, int decimals)
{
    // All results have five entries, one for each head label; without an instrument the last one
    // reads "--%". The percentage is written in its shortest form, so a valid 1.50 reads "1.5%"
    // and 2.0 reads "2%".
    const QString none = QStringLiteral("--");
    if (!stock)
        return { none, none, none, none, none + QLatin1Char('%') };
    // A figure no instrument can have (quote_bounds.h) reads "--", as on every screen.
    return { stock->code, stock->name, QuoteText::tradeLevel(stock->lastPrice, decimals),
             QuoteText::change(stock->riseNum, decimals),
             (quote_bounds::isPrice(stock->risePercent)
                  ? QString::number(stock->risePercent, 'g', QLocale::FloatingPointShortest)
                  : none)
                 + QLatin1Char('%') };
}

// Makes the watch list at most once, and only when an OptionalLogic is registered. If there is
// none the method returns without effect, and the next show event tries again.
void TradePage::placeWatchList()
{
    if (m_optionalList || !kit::Registry::instance().find<OptionalLogic>())
        return;
    // Held as a guarded pointer because the click is acted on after a delay, by which time the
    // logic may be gone.
    QPointer<TradeLogic> trade = m_logic.get();
    const int delay = m_clickDelayMs;
    QPointer<TradePage> self(this);
    m_optionalList = new OptionalListView(
        { .onStockClick =
              [self, trade, delay](const OptionalRow &row) {
                  // The page is the timer's context object, so a click still waiting when the page
                  // is destroyed is dropped.
                  QTimer::singleShot(delay, self, [trade, row] {
                      if (!trade || !row)
                          return;
                      // The trade logic takes the new instrument first, then the watch list's own
                      // logic is told. The latter is looked up again at this moment instead of
                      // being captured, so one that is no longer registered is simply skipped.
                      trade->clickOptionList(row->innerCode);
                      if (auto *watch = kit::Registry::instance().find<OptionalLogic>())
                          watch->onStockClick(row);
                  });
              },
          .onDoubleStockClick =
              [](const OptionalRow &row) {
                  if (auto *watch = kit::Registry::instance().find<OptionalLogic>())
                      watch->onStockDoubleClick(row);
              } },
        m_left);
    m_optionalList->setObjectName(QStringLiteral("tradeWatchList"));
    // Index 0 puts the list above the account page, which the constructor has already added; the
    // stretch of 1 gives the list the height that the account leaves over.
    m_leftColumn->insertWidget(0, m_optionalList, 1);
}

void TradePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeWatchList();
}

void TradePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The column follows the window's width, not the page's own, and drops the fraction: a window
    // of 1284 px gives 256.8 and so 256.
    m_left->setFixedWidth(int(window()->width() * 0.2));
}

void TradePage::applyTheme()
{
    const QxColorConfig colors;
    const TradeColorTool tool;
    // The rules select by object name, so renaming one of these widgets loses its border or
    // background. Every %2 is replaced by the same line colour.
    setStyleSheet(QStringLiteral("#TradePage{background:%1;}"
                                 "#orderColumn{border-right:1px solid %2;}"
                                 "#tradeLeft{border-right:1px solid %2;}"
                                 "#chartHead{border-bottom:1px solid %2;}"
                                 "#tabArea{border-top:1px solid %2;}")
                      .arg(hex(colors.color01), hex(tool.bgLineColor())));
    if (auto *title = findChild<QLabel *>(QStringLiteral("orderTitle"))) {
        title->setText(tr_("下单交易"));
        styleLabel(title, 14, colors.color02, 600);
    }
    const TradeState &st = m_logic->state();
    // A change of language can change the widest title, so the parameters are built anew rather
    // than only recoloured. Each switch gets back the tap handler it already has, and the minimum
    // widths repeat those used at construction.
    m_topSwitch->setParams(
        switchParams(st.topType, st.topSelectedType, m_topSwitch->params().onTap, 110));
    m_periodSwitch->setParams(
        switchParams(st.kChartType, st.kChartSelectedType, m_periodSwitch->params().onTap, 64));
    m_tabSwitch->setParams(
        switchParams(st.listType, st.listSelectedType, m_tabSwitch->params().onTap, 80));
    m_optionSwitch->setParams(
        switchParams(st.optionType, st.optionSelectedType, m_optionSwitch->params().onTap, 100));
    // The head labels take their colours from the theme as well, and redrawHead is where they are
    // styled.
    redrawHead();
}

void TradePage::redrawTop()
{
    const TradeState &st = m_logic->state();
    m_topSwitch->setIndex(st.topSelectedType);
    // The stack follows the controller's page while the switch follows the selected index; the
    // state holds the two as separate values.
    m_sides->setCurrentIndex(st.topPageController.page);
}

void TradePage::redrawTabs()
{
    const TradeState &st = m_logic->state();
    // New titles need new parameters, since the item width depends on the longest one. With the
    // same titles, moving the index is enough.
    if (m_tabSwitch->params().titles != st.listType)
        m_tabSwitch->setParams(
            switchParams(st.listType, st.listSelectedType, m_tabSwitch->params().onTap, 80));
    m_tabSwitch->setIndex(st.listSelectedType);
}

KeepAlivePage *TradePage::tabPage(TradeTab tab)
{
    // A reference to the stored slot, so that assigning to it below also records the page; the
    // next call for the same tab then returns it at once.
    KeepAlivePage *&page = m_madeTabs[int(tab)];
    if (page)
        return page;
    if (tab == TradeTab::Position) {
        // The positions tab asks for nothing when it is made, and its controller is what
        // reloads the session's positions on a position push: it is made with the page.
        page = new KeepAlivePage(new TradePositionPage, m_tabPages);
        return page;
    }
    // The other tabs load when they are made: each is made the first time it is shown.
    QPointer<TradeLogic> logic = m_logic.get();
    // The factory may run long after this call, so it holds the tab by value and the logic as a
    // guarded pointer. If the logic is gone by then, the order list is made with the id 0.
    page = new KeepAlivePage(
        [tab, logic]() -> QWidget * {
            switch (tab) {
            case TradeTab::OrderList:
                // The first load is filtered by the algorithmic order the page was opened for.
                return new TradeOrderListPage(logic ? logic->state().algorithmId : 0);
            case TradeTab::Algorithm:
                return new TradeAlgorithmPage;
            case TradeTab::History:
                return new TradeHistoryPage;
            case TradeTab::Pool:
                return new TradePoolPage;
            // The positions page was made and returned above, so this case is here only to
            // complete the switch.
            case TradeTab::Position:
                break;
            }
            return nullptr;
        },
        m_tabPages);
    return page;
}

void TradePage::redrawTabPages()
{
    const TradeState &st = m_logic->state();
    // The pages made so far stay alive; only their order in the view follows the tab list.
    QList<QWidget *> wanted;
    for (TradeTab tab : st.pageList)
        wanted.append(tabPage(tab));
    // Compared entry by entry, so that a redraw with an unchanged tab list leaves the stack alone
    // and does not hide and show the pages again.
    bool same = m_tabPages->count() == wanted.size();
    for (int i = 0; same && i < wanted.size(); ++i)
        same = m_tabPages->widget(i) == wanted.at(i);
    if (!same) {
        while (m_tabPages->count() > 0) {
            // Taking a page out of the stack neither deletes it nor changes its parent, so it can
            // be put back later. A page that is not wanted now remains a child of the stack and
            // has to be hidden.
            QWidget *w = m_tabPages->widget(0);
            m_tabPages->removeWidget(w);
            w->hide();
        }
        for (QWidget *w : wanted)
            m_tabPages->addWidget(w);
    }
    // The page number and the tab list are separate values and may disagree: with three tabs a
    // page of 3 is ignored, and the stack keeps the page it shows.
    if (st.pageController.page >= 0 && st.pageController.page < m_tabPages->count())
        m_tabPages->setCurrentIndex(st.pageController.page);
}

void TradePage::redrawExpand()
{
    const bool expanded = m_logic->state().isListExpanded;
    m_upper->setVisible(!expanded);
    // The button's data is copied, changed in one field and set again, which keeps the title and
    // the four images given at construction.
    BtnInfo info = m_expand->info();
    info.isSelected = expanded;
    m_expand->setInfo(info);
}

void TradePage::redrawHead()
{
    const TradeState &st = m_logic->state();
    const StockInfo *stock = st.stockInfo.get();
    const QStringList texts = headTexts(stock, st.decimals);
    const QColor plain = QxColorConfig().color02;
    const QColor figure = getColor(stock);
    // Entries 0 and 1, the code and the name, use the plain colour and the three figures the rise
    // or fall colour. The name alone is larger and heavier.
    for (int i = 0; i < m_head.size(); ++i) {
        m_head[i]->setText(texts.value(i));
        styleLabel(m_head[i], i == 1 ? 16 : 14, i < 2 ? plain : figure, i == 1 ? 600 : 400);
    }
}

void TradePage::redrawPeriod() { m_periodSwitch->setIndex(m_logic->state().kChartSelectedType); }

// Period 0 is the minute chart and every other period a K-line chart. The chart in demand is made
// or given new data first, then visibility is settled for both. The two are treated differently
// when out of view: the minute chart is hidden and used again, the K-line chart is discarded.
void TradePage::redrawChart()
{
    const TradeState &st = m_logic->state();
    const bool minuteTab = st.kChartSelectedType == 0;
    if (minuteTab && st.minuteChartParamInfo) {
        // The chart receives its own copy of the parameters, so it holds no reference to a value
        // that the state may replace or clear before the next redraw.
        auto param = std::make_shared<const MinuteChartParamInfo>(*st.minuteChartParamInfo);
        if (!m_minuteChart) {
            ZkMinuteLineChart::Options options;
            options.volHeight = 80;
            options.rsiHeight = 100;
            options.marginRatio = 0.13;
            options.isShowChange = false;
            m_minuteChart = new ZkMinuteLineChart(param, options, m_chartArea);
            m_minuteChart->setObjectName(QStringLiteral("minuteChart"));
            m_chartArea->layout()->addWidget(m_minuteChart);
        } else {
            m_minuteChart->setParamInfo(param);
        }
    }
    // Without data for the period no chart is made; the end of this method then removes a K-line
    // chart that is still there.
    if (!minuteTab && st.kLineChartParamInfo) {
        auto param = std::make_shared<const KLineChartParamInfo>(*st.kLineChartParamInfo);
        if (!m_kLineChart) {
            ZkKLineChart::Options options;
            options.mainHeight = 350;
            options.volHeight = 80;
            options.indexHeight = 100;
            options.marginRatio = 0.13;
            m_kLineChart = new ZkKLineChart(param, options, m_chartArea);
            m_kLineChart->setObjectName(QStringLiteral("kLineChart"));
            m_chartArea->layout()->addWidget(m_kLineChart);
        } else {
            m_kLineChart->setParamInfo(param);
        }
    }
    // An existing minute chart without data is hidden rather than left showing the figures it was
    // last given.
    if (m_minuteChart)
        m_minuteChart->setVisible(minuteTab && st.minuteChartParamInfo.has_value());
    // A K-line chart taken out of view (another instrument, or the minute chart shown instead)
    // goes: the next one starts with its initial scroll, zoom, indicator and no selected bar.
    if (m_kLineChart && (minuteTab || !st.kLineChartParamInfo)) {
        // Hiding and detaching take the chart out of the layout at once, while deleteLater leaves
        // its destruction to the event loop. Clearing the member is what makes the next redraw
        // with data build a new chart instead of updating this one.
        m_kLineChart->hide();
        m_kLineChart->setParent(nullptr);
        m_kLineChart->deleteLater();
        m_kLineChart = nullptr;
    } else if (m_kLineChart) {
        m_kLineChart->setVisible(true);
    }
}

void TradePage::redrawOption()
{
    const TradeState &st = m_logic->state();
    // Only the selection moves here; the titles of this switch are renewed in applyTheme.
    m_optionSwitch->setIndex(st.optionSelectedType);
    m_optionPages->setCurrentIndex(st.optionPageController.page);
}

// Null until a show event has found an OptionalLogic and the list was made, so callers have to
// check.
OptionalListView *TradePage::watchList() const { return m_optionalList; }
