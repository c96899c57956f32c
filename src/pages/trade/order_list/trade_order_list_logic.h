#pragma once
// Controller of the today's-orders tab: loads the day's orders, narrows them by status group,
// sorts them by a header's cycle, reloads on order pushes and on the trade page's tab changes,
// and cancels the marked orders over the trading socket with one confirmation and one report.

#include <QString>

#include "kit/logic.h"
#include "pages/trade/order_list/trade_order_list_state.h"
#include "utils/socket/stock_cancel_order_info.h"

struct EventTradePageViewChange;

class TradeOrderListLogic : public kit::Logic
{
    Q_OBJECT
public:
    using Row = TradeOrderListState::Row;
    // One cancel of a batch: what is sent, and the name its report line gives.
    struct CancelCarrier
    {
        StockCancelOrderInfo info;
        QString contractName;
    };

    static inline const QString itemId = QStringLiteral("order_list_item");
    static inline const QString sortDefaultImage
        = QStringLiteral("assets/images/trade_icon_sort_default.png");
    static inline const QString sortDownImage
        = QStringLiteral("assets/images/trade_icon_sort_down.png");
    static inline const QString sortUpImage
        = QStringLiteral("assets/images/trade_icon_sort_up.png");
    // The status code and text of a row whose cancel was sent.
    static inline const QString cancellingStatus = QStringLiteral("999");

    // `algorithmId`: the algorithmic order whose child orders the first load asks for (the
    // trade page's pending jump), 0 for all of today's orders.
    explicit TradeOrderListLogic(qint64 algorithmId = 0, QObject *parent = nullptr);

    TradeOrderListState &state() { return m_state; }
    const TradeOrderListState &state() const { return m_state; }

    void onInit() override;
    void onClose() override;

    // Loads today's orders; with an algorithm id only that algorithmic order's child orders.
    void getOrderList(qint64 algorithmId = 0, bool withLoading = false);
    // Takes `rows` as the answer of a load: the filter applies, the marks are cleared.
    void setRows(const QList<StockOrderListInfo> &rows);
    void filterOrderList();
    void changeOrderListType(int type);
    void sort();
    void sortCode();
    void sortOrderStatus();
    void sortOrderPrice();
    void sortOrderAmount();
    QString getCodeSortImage() const { return sortImage(1); }
    QString getStatusSortImage() const { return sortImage(3); }
    QString getPriceSortImage() const { return sortImage(5); }
    QString getAmountSortImage() const { return sortImage(7); }
    void refreshList();
    void onPageViewChange(const EventTradePageViewChange &event);

    // Selection and cancelling.
    void onOrderChoose(const Row &row);
    void onChooseAll();
    void onCancelAll();
    static bool isCancelable(const StockOrderListInfo &row);
    void cancelOrders();
    // A cancel batch is waiting for answers.
    bool isCancelling() const { return m_batchesRunning > 0; }

    // The sort image of the header whose ascending state is `ascending`.
    QString sortImage(int ascending) const;
    // The filter group a status code belongs to (1 pending, 2 dealt, 3 cancelled), or 0.
    static int statusGroup(const QString &status);

signals:
    // The tab asks for the keyboard focus.
    void focusRequested();

private:
    void advanceSort(int ascending);
    void proceedCancel();
    void runBatch(const QList<CancelCarrier> &carriers);

    TradeOrderListState m_state;
    int m_batchesRunning = 0;
};
