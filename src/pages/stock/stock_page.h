#pragma once
// View of the stock screen: the watch-list panel on the left, the centre column with the
// header, the period tabs and the chart, and the right panel with the head, the handicap
// figures, the order book and the tick list.

#include <QWidget>

#include "kit/registry.h"
#include "pages/stock/stock_logic.h"

class QLabel;
class ButtonSwitchPage;
class QxIconButton;
class QxClickImageAndTitleBtn;
class QxStockDetailView;
class QxStockHandicapView;
class ZkKLineChart;
class ZkMinuteLineChart;
class OptionalListView;
class QxStockGearMarket;

class StockPage : public QWidget
{
    Q_OBJECT
public:
    explicit StockPage(QWidget *parent = nullptr);

    StockLogic *logic() const { return m_logic.get(); }
    QxStockDetailView *detailView() const { return m_detail; }
    QxStockHandicapView *handicapView() const { return m_handicap; }
    ButtonSwitchPage *tabs() const { return m_tabs; }
    ZkKLineChart *kLineChart() const { return m_kLineChart; }
    ZkMinuteLineChart *minuteChart() const { return m_minuteChart; }
    // Where the watch-list panel and the five-level order book go.
    QWidget *optionalListSlot() const { return m_leftPanel; }
    QWidget *gearMarketSlot() const { return m_gearSlot; }
    QWidget *rightPanel() const { return m_rightPanel; }
    // The watch-list panel (none while no watch list is registered) and the order book.
    OptionalListView *optionalList() const { return m_optionalList; }
    QxStockGearMarket *gearMarket() const { return m_gear; }

    // Rise colour of the shown instrument.
    QColor getColor() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildRightHead();
    void onOrderClick();
    void onOptionalClick();
    void redrawHeader();
    void placeOptionalList();
    void focusWatchList();
    void redrawTabs();
    void redrawChart();
    void redrawTicks();
    void redrawPanels();
    // Colours and translated texts again, after a theme or language switch.
    void applyTheme();
    bool m_themeApplied = false;

    kit::Registered<StockLogic> m_logic { this };
    QWidget *m_leftPanel = nullptr;
    QWidget *m_rightPanel = nullptr;
    QWidget *m_gearSlot = nullptr;
    OptionalListView *m_optionalList = nullptr;
    bool m_focusPending = false;
    QxStockGearMarket *m_gear = nullptr;
    QxIconButton *m_leftToggle = nullptr;
    QxIconButton *m_rightToggle = nullptr;
    QxIconButton *m_optionalButton = nullptr;
    QxIconButton *m_fullScreenButton = nullptr;
    QxClickImageAndTitleBtn *m_orderButton = nullptr;
    QLabel *m_code = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_price = nullptr;
    QLabel *m_change = nullptr;
    QLabel *m_percent = nullptr;
    QLabel *m_session = nullptr;
    QLabel *m_headName = nullptr;
    QLabel *m_headCode = nullptr;
    QLabel *m_headPrice = nullptr;
    QLabel *m_headChange = nullptr;
    QLabel *m_headPercent = nullptr;
    QLabel *m_delay = nullptr;
    QLabel *m_currency = nullptr;
    ButtonSwitchPage *m_tabs = nullptr;
    QWidget *m_chartArea = nullptr;
    ZkKLineChart *m_kLineChart = nullptr;
    ZkMinuteLineChart *m_minuteChart = nullptr;
    QxStockHandicapView *m_handicap = nullptr;
    QxStockDetailView *m_detail = nullptr;
};
