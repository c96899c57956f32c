#pragma once
// Controller of the trade screen: the bottom tabs of the securities account and the tab shown,
// the side shown, the instrument of the chart and its period, the chart's loads and the live
// quotes folded into it while the screen is shown, and the hand-off of an instrument chosen
// elsewhere to the order form and the chart.

#include <QPointer>
#include <memory>

#include "kit/logic.h"
#include "pages/stock/stock_chart_feed.h"
#include "pages/trade/trade_state.h"

class OptionalLogic;
class YsHqInfo;
struct DBUser;

class TradeLogic : public kit::Logic
{
    Q_OBJECT
public:
    // Main page index of the trade screen.
    static constexpr int kPage = 3;
    static constexpr int kKLineLimit = 200;

    // Update ids of the view's parts; update() without ids redraws them all.
    static inline const QString kTop = QStringLiteral("trade_top");
    static inline const QString kTabs = QStringLiteral("trade_tabs");
    static inline const QString kTabPages = QStringLiteral("trade_tab_pages");
    static inline const QString kExpand = QStringLiteral("trade_expand");
    static inline const QString kHead = QStringLiteral("trade_head");
    static inline const QString kPeriod = QStringLiteral("trade_period");
    static inline const QString kChart = QStringLiteral("trade_chart");
    static inline const QString kOption = QStringLiteral("trade_option");

    // `algorithmResetMs`: how long the algorithmic order's id stays after a tab change.
    explicit TradeLogic(QObject *parent = nullptr, int algorithmResetMs = 1000);

    TradeState &state() { return m_state; }

    void onInit() override;
    void onClose() override;

    void configureRQType();
    void changeListType(int index);
    void changeTopType(int side);
    void changeOptionListType(int index);
    void changeTradeTypeList();
    void clickOptionList(const QString &innerCode);
    void onStockClick(const std::shared_ptr<StockInfo> &stock, bool reload = false);
    void reload();
    void changeKChartType(int tab);
    void handleMarket(const YsHqInfo &quote);

signals:
    // The watch-list panel is to take the keyboard focus.
    void focusWatchList();

private:
    void applyUser(const DBUser &user);
    // Moves the bottom page view; a move announces the page with the algorithmic order's id.
    void jumpListPage(int page);
    void onPageViewChange(double page, bool reselect);
    // The docked form takes the code on the side it shows.
    void toOrderForm(const QString &innerCode);
    OptionalLogic *watchList();
    void addRoutingKey();

    void getStockTick(const QString &innerCode);
    void getTradeTime();
    void getKLineData(int klineType);
    void getMinuteData();
    void setKLineData();
    void setMinuteDate();
    // A chart request of the period selected failed: says why, and the period of the chart
    // still shown is selected again.
    void chartRequestFailed(const QString &why);
    void updateMinuteData(const StockInfo &stock);
    void updateKLineData(const StockInfo &stock);
    void toast(const QString &text) const;
    // True while a chart reply asked for under these values still belongs to the chart shown.
    bool chartRequestCurrent(quint64 generation, quint64 chart) const;

    TradeState m_state;
    QPointer<OptionalLogic> m_optionalLogic;
    const int m_algorithmResetMs;
    // Changes with every instrument chosen (or reloaded) and with every period chosen: a reply
    // asked for under an older value is dropped.
    quint64 m_generation = 0;
    quint64 m_chartGeneration = 0;
    // The period whose reply the chart was last built from; -1 before the instrument's first.
    int m_shownChartType = -1;
    // One minute-chart reload per quote day of a later day than the points.
    stock_chart_feed::MinuteDayReload m_minuteReload;
};
