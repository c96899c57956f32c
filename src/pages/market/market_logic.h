#pragma once
// Controller of the market screen: the quote table of one market, loaded and subscribed a
// window of 60 rows at a time around the first visible row, the market tabs and their
// drop-downs, row selection by pointer and keys, and the opening of the stock page.

#include <QPointF>
#include <functional>
#include <memory>

#include "kit/logic.h"
#include "pages/market/market_state.h"

struct StockInfo;
class YsHqInfo;
struct TickInfo;

class MarketLogic : public kit::Logic
{
    Q_OBJECT
public:
    static constexpr int kDefaultDebounceMs = 1000;
    static constexpr int kDoubleClickMs = 500;
    static constexpr int kScrollAnimationMs = 200;
    static constexpr double kDragSlop = 5;

    // What the controller needs of the rows list; the page fills it.
    struct ListView
    {
        std::function<double()> offset; // vertical offset, logical pixels
        std::function<double()> height; // visible height of the rows area
        std::function<void(double)> jumpTo;
        std::function<void(double offset, int ms)> animateTo; // ease-in-out
        std::function<void()> focus; // keyboard focus to the rows list
    };

    explicit MarketLogic(QObject *parent = nullptr, int debounceMs = kDefaultDebounceMs);

    MarketState &state() { return m_state; }
    // The reference store the rows come from; by default the splash controller's. Refills the
    // rows with all A-shares.
    void setSplashState(SplashState *store);
    void setListView(ListView view) { m_list = std::move(view); }

    void onInit() override;
    void onClose() override;

    void getStockMarketInit(qint64 anchor, bool clearSelected = false);
    void subscribe(qint64 anchor);
    void handleMarket(const YsHqInfo &info);
    void changeMarket(int code);

    // A tap on tab `index`: opens its drop-down or chooses it.
    void onChooseMarketDroDown(int index);
    void onChooseMarket(int index);
    void showMarketDropDown(int index);
    // A tap on entry `entry` of the open drop-down of tab `index` (the pop-up is gone).
    void onDropDownItemClick(int index, int entry);
    // The drop-down of tab `index` was dismissed by a tap outside it.
    void onDropDownDismissed(int index);
    void changeRowTitles(int code);
    // The drop-down entries of tab `index` (empty for a tab without one).
    QList<BtnInfo> &subItemsOf(int index);

    // Key-down events of the rows list: Up, Down, F5, Enter.
    void handleKeyEvent(int key);
    void onStockClick(const std::shared_ptr<StockInfo> &stock);
    // Opens the stock page for `stock`: hands it over, then switches to page 2.
    void onStockDoubleClick(const std::shared_ptr<StockInfo> &stock);
    void _scrollToSelected();
    void changeTheme();
    void changeLanguage();

    // The end of a vertical scroll of the rows list.
    void onScrollEnd();
    // Pointer on a row; positions in window coordinates.
    void onPointerDown(QPointF windowPos);
    void onPointerMove(QPointF windowPos);
    void onPointerUp(qint64 row);

    static QString itemId(qint64 row) { return QStringLiteral("market_item_%1").arg(row); }

signals:
    // The rows were replaced (another market): views re-read the whole table.
    void rowsReset();
    // The drop-down of tab `index` is to be shown under that tab.
    void dropDownRequested(int index);

private:
    void buildDescriptors();
    void applyTicks(const QList<TickInfo> &rows, bool clearSelected);
    void onPageViewChange(double page);
    void onScrollSettled();
    const StockMap *listOf(int code) const;

    MarketState m_state;
    ListView m_list;
    int m_debounceMs;
    std::unique_ptr<SplashState> m_ownStore;
    QList<BtnInfo> m_noEntries;
};
