#pragma once
// Controller of the stock screen: shows one instrument at a time with its live figures, ticks,
// watch-list membership, trading session and the chart of the selected period, kept current by
// every pushed quote of the instrument.

#include <QPointer>
#include <functional>

#include "kit/logic.h"
#include "pages/stock/stock_chart_feed.h"
#include "utils/http/base_response.h"
#include "pages/stock/stock_state.h"

class YsHqInfo;
class OptionalLogic;

class StockLogic : public kit::Logic
{
    Q_OBJECT
public:
    // Update ids of the view's parts.
    static inline const QString kHeader = QStringLiteral("header");
    static inline const QString kChart = QStringLiteral("chart");
    static inline const QString kTabs = QStringLiteral("tabs");
    static inline const QString kTicks = QStringLiteral("ticks");
    static inline const QString kPanels = QStringLiteral("panels");

    explicit StockLogic(QObject *parent = nullptr);

    StockState &state() { return m_state; }

    void onInit() override;
    void onClose() override;

    void onStockClick(const std::shared_ptr<StockInfo> &stock, bool isIndex = false,
                      bool reload = false);
    void reload(bool isIndex);
    void changeLanguage();
    void changeKChartType(int tab);
    void handleMarket(const YsHqInfo &quote);
    void isOptionalBtnClick();

    void showOptionalListBtnClick();
    void showStockDetailBtnClick();
    void fullScreenBtnClick();

    // The tab titles of the shown kind, translated.
    QStringList tabTitles() const;

signals:
    // The watch-list panel is to take the keyboard focus.
    void focusWatchList();

private:
    void onPageViewChange(double page);
    void getKLineData(int klineType);
    void getMinuteData();
    void getTradeTime();
    void getStockTick(const QString &innerCode);
    void isStockOptional();
    void initDelay();
    void setKLineData();
    void setMinuteDate();
    // A chart request of the tab selected failed: says why, and the tab of the chart still
    // shown is selected again.
    void chartRequestFailed(const QString &why);
    void updateMinuteData(const StockInfo &stock);
    void updateKLineData(const StockInfo &stock);
    void addStockOptional();
    void deleteStockOptional();
    // The reply of an add or a removal: toast, reload the watch list, mark the button.
    std::function<void(const BaseResponse &)> membershipChanged(bool added);
    // Subscribes the watch list's quotes and adds the shown instrument's key back.
    void subscribeWatchList();
    void reloadWatchList();
    // The registered watch-list controller, followed for its subscriptions.
    OptionalLogic *watchList();
    void addRoutingKey();
    void setPanelTitles();
    void toast(const QString &text) const;
    // True while `generation` is the instrument still shown.
    bool isCurrent(quint64 generation) const { return generation == m_generation; }

    StockState m_state;
    QPointer<OptionalLogic> m_optionalLogic;
    // Changes with every instrument shown and with every tab selected.
    quint64 m_generation = 0;
    quint64 m_chartGeneration = 0;
    // The tab whose reply the chart was last built from; -1 before the instrument's first.
    int m_shownChartType = -1;
    // One minute-chart reload per quote day of a later day than the points.
    stock_chart_feed::MinuteDayReload m_minuteReload;
};
