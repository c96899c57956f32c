#pragma once
// Tab of today's orders, with cancelling the marked ones: the four status filters, the
// refresh and cancel buttons, and one table whose header and rows scroll sideways together.

#include <QList>
#include <QWidget>

#include "kit/registry.h"
#include "pages/trade/order_list/trade_order_list_logic.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class QxIconButton;
class RadioListTileSuper;
class TradeOrderListModel;

class TradeOrderListPage : public QWidget
{
    Q_OBJECT
public:
    // `algorithmId`: the trade page's pending jump from an algorithmic order (0 for none); the
    // first load asks for that order's child orders.
    explicit TradeOrderListPage(qint64 algorithmId = 0, QWidget *parent = nullptr);
    explicit TradeOrderListPage(QWidget *parent)
        : TradeOrderListPage(0, parent)
    { }

    TradeOrderListLogic *logic() const { return m_logic.get(); }
    QTableView *table() const { return m_table; }
    TradeOrderListModel *model() const { return m_model; }
    RadioListTileSuper *filterButton(int type) const { return m_filters.value(type); }
    QxIconButton *refreshButton() const { return m_refresh; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QHBoxLayout *buildHeadView();
    void redrawList();
    void redrawItems();
    void applyTheme();
    void onHeaderClicked(int section);

    kit::Registered<TradeOrderListLogic> m_logic;
    TradeOrderListModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QList<RadioListTileSuper *> m_filters;
    QList<QLabel *> m_filterTitles;
    QxIconButton *m_refresh = nullptr;
    QPushButton *m_cancel = nullptr;
};
