#pragma once
// The tick list of the stock page: a header row and one row per trade, newest first, drawn
// from the controller's list by a model, so that a new trade inserts one row however long the
// list has grown.

#include <QAbstractListModel>
#include <QAbstractScrollArea>
#include <QPointer>
#include <QWidget>
#include <utility>

#include "services/bean/stock_detail_info.h"

class QLabel;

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

// The rows of the tick list, painted at i × 25 px under the scroll offset; only the rows on
// screen are read. A new trade at the front changes the scroll range and repaints, whatever the
// length of the list (a QListView lays every row out again on each insert).
class StockTickListView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 25;

    explicit StockTickListView(QWidget *parent = nullptr);

    void setModel(StockTickModel *model);
    StockTickModel *model() const { return m_model; }
    // First and last (excluded) row on screen.
    std::pair<int, int> visibleRows() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void refresh();

    QPointer<StockTickModel> m_model;
};

class QxStockDetailView : public QWidget
{
    Q_OBJECT
public:
    explicit QxStockDetailView(int width = 320, QWidget *parent = nullptr);

    // The ticks (newest first), the price decimals and the previous close.
    void build(const QList<StockDetailInfo> *ticks, int decimals, double preClose);

    StockTickListView *listView() const { return m_list; }
    StockTickModel *model() const { return m_model; }
    QLabel *emptyLabel() const { return m_empty; }

private:
    StockTickModel *m_model = nullptr;
    StockTickListView *m_list = nullptr;
    QLabel *m_empty = nullptr;
};
