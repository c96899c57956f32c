#pragma once
// View of the trade screen: the side switch; the watch-list panel over the account strip on
// the left; on the right the securities side (order form beside the chart of the chosen
// instrument, the account's tabs below) or the options side (the two option-contract tabs).

#include <QHash>
#include <QPointer>
#include <QWidget>

#include "kit/registry.h"
#include "pages/trade/trade_logic.h"

class ButtonSwitchPage;
class KeepAlivePage;
class OptionalListView;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class QxIconButton;
class TradeAccountPage;
class ZkKLineChart;
class ZkMinuteLineChart;

class TradePage : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kRise = 0xFFFB5B51;
    static constexpr QRgb kFall = 0xFF27BB81;

    // `clickDelayMs`: how long a watch-list row click waits before it acts.
    explicit TradePage(QWidget *parent = nullptr, int clickDelayMs = 100);

    TradeLogic *logic() const { return m_logic.get(); }

    // Colour of price, change and change rate: rise, fall, or the neutral colour for no change
    // or no instrument.
    static QColor getColor(const StockInfo *stock);
    // The five texts of the chart head row: code, name, price, change, change rate.
    static QStringList headTexts(const StockInfo *stock, int decimals);

    // Parts, for tests and screenshots.
    OptionalListView *watchList() const;
    TradeAccountPage *accountStrip() const { return m_account; }
    QWidget *upperArea() const { return m_upper; }
    QStackedWidget *sides() const { return m_sides; }
    QStackedWidget *tabPages() const { return m_tabPages; }
    QWidget *chartArea() const { return m_chartArea; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildSecuritiesSide();
    QWidget *buildOptionsSide();
    QWidget *buildKChartHeadView();
    void placeWatchList();
    void applyTheme();

    void redrawTop();
    void redrawTabs();
    void redrawTabPages();
    void redrawExpand();
    void redrawHead();
    void redrawPeriod();
    void redrawChart();
    void redrawOption();
    KeepAlivePage *tabPage(TradeTab tab);

    kit::Registered<TradeLogic> m_logic { this };
    const int m_clickDelayMs;

    ButtonSwitchPage *m_topSwitch = nullptr;
    QWidget *m_left = nullptr;
    QVBoxLayout *m_leftColumn = nullptr;
    QPointer<OptionalListView> m_optionalList;
    TradeAccountPage *m_account = nullptr;
    QStackedWidget *m_sides = nullptr;

    QWidget *m_upper = nullptr;
    QList<QLabel *> m_head;
    ButtonSwitchPage *m_periodSwitch = nullptr;
    QWidget *m_chartArea = nullptr;
    ZkMinuteLineChart *m_minuteChart = nullptr;
    ZkKLineChart *m_kLineChart = nullptr;
    ButtonSwitchPage *m_tabSwitch = nullptr;
    QxIconButton *m_expand = nullptr;
    QStackedWidget *m_tabPages = nullptr;
    QHash<int, KeepAlivePage *> m_madeTabs;

    ButtonSwitchPage *m_optionSwitch = nullptr;
    QStackedWidget *m_optionPages = nullptr;
};
