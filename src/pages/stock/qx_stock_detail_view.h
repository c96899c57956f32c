#pragma once
// The tick list of the stock page: a header row and one row per trade, newest first, drawn
// from the controller's list by a model, so that a new trade inserts one row however long the
// list has grown.

#include <QAbstractListModel>
#include <QWidget>

#include "services/bean/stock_detail_info.h"

class QLabel;
class QListView;

// Rows over a list the owner keeps (newest first); the owner reports growth at the front.
class StockTickModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    enum Role { TimeRole = Qt::UserRole + 1, PriceRole, QuantityRole, PriceColorRole };

    // Points the model at `ticks`; the list must outlive the model or be replaced first.
    void setTicks(const QList<StockDetailInfo> *ticks, int decimals, double preClose);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const QList<StockDetailInfo> *m_ticks = nullptr;
    qsizetype m_rows = 0;
    int m_decimals = 2;
    double m_preClose = 0;
};

class QxStockDetailView : public QWidget
{
    Q_OBJECT
public:
    explicit QxStockDetailView(int width = 320, QWidget *parent = nullptr);

    // The ticks (newest first), the price decimals and the previous close.
    void build(const QList<StockDetailInfo> *ticks, int decimals, double preClose);

    QListView *listView() const { return m_list; }
    StockTickModel *model() const { return m_model; }
    QLabel *emptyLabel() const { return m_empty; }

private:
    StockTickModel *m_model = nullptr;
    QListView *m_list = nullptr;
    QLabel *m_empty = nullptr;
};
