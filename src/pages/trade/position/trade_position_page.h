#pragma once
// Tab of the account's positions, with closing one or all of them: the market filter, the
// refresh and close buttons, and the table of positions with its sortable header.

#include <QWidget>

#include "kit/registry.h"
#include "pages/trade/position/trade_position_logic.h"

class QTableView;
class QHeaderView;
class QVariantAnimation;
class RadioListTileSuper;
class RaisedButton;
class QxIconButton;
class TradePositionTableModel;

class TradePositionPage : public QWidget
{
    Q_OBJECT
public:
    explicit TradePositionPage(QWidget *parent = nullptr);

    TradePositionLogic *logic() const { return m_logic.get(); }
    QTableView *table() const { return m_table; }
    TradePositionTableModel *model() const { return m_model; }
    QList<RadioListTileSuper *> filters() const { return m_filters; }
    QxIconButton *refreshButton() const { return m_refresh; }
    RaisedButton *closeButton() const { return m_close; }
    RaisedButton *closeAllButton() const { return m_closeAll; }
    // The header of sortable column `column` was tapped.
    void headerTapped(int column);
    // The header's titles: one text size for all, and each title as drawn (on two lines where
    // one does not fit) within the room its section leaves it.
    int headerTitlePixels() const;
    QString headerTitle(int column) const;
    int headerTitleRoom(int column) const;
    // The sort image shown beside column `column`'s title; empty for an unsortable column.
    QString sortImageOf(int column) const;
    // Where the last requested scroll ends.
    double scrollTarget() const { return m_scrollTarget; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();
    void layoutColumns();
    // The width the side column's widest text needs at the table's size, with its padding.
    int sideColumnNeed() const;
    static constexpr int kSideColumn = 3;
    void scrollTo(double offset, int ms);

    kit::Registered<TradePositionLogic> m_logic;
    TradePositionTableModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    // The table's viewport, as the event filter was installed on it.
    QObject *m_tableViewport = nullptr;
    QHeaderView *m_header = nullptr;
    QList<RadioListTileSuper *> m_filters;
    QxIconButton *m_refresh = nullptr;
    RaisedButton *m_close = nullptr;
    RaisedButton *m_closeAll = nullptr;
    QVariantAnimation *m_scroll = nullptr;
    double m_scrollTarget = 0;
    QColor m_background;
};
