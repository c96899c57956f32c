#pragma once
// Tab of the algorithmic parent orders: the type radios and the refresh button, the column
// header, and one 32-high row per parent order with the action links its status allows.
// ↑/↓ move the chosen row with wrap-around.

#include <QList>
#include <QWidget>

#include "kit/registry.h"
#include "pages/trade/algo/logic/trade_algorithm_logic.h"

class QHBoxLayout;
class QLabel;
class QPropertyAnimation;
class QScrollArea;
class QVBoxLayout;
class QxIconButton;
class RadioListTileSuper;

class TradeAlgorithmPage : public QWidget
{
    Q_OBJECT
public:
    explicit TradeAlgorithmPage(QWidget *parent = nullptr);
    // `logic`: the controller to register (tests shorten its scroll time).
    TradeAlgorithmPage(std::unique_ptr<TradeAlgorithmLogic> logic, QWidget *parent);

    TradeAlgorithmLogic *logic() const { return m_logic.get(); }
    RadioListTileSuper *typeButton(int type) const { return m_types.value(type); }
    QxIconButton *refreshButton() const { return m_refresh; }
    QScrollArea *list() const { return m_list; }
    // The row widgets shown, top to bottom.
    QList<QWidget *> rows() const { return m_rows; }
    // The column titles shown, left to right.
    QList<QLabel *> titles() const { return m_titles; }
    // The flex share of the action column (5 in Chinese, 6 otherwise).
    int operationShare() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    QHBoxLayout *buildHeadView();
    QWidget *buildListTitle();
    QWidget *buildItem(const TradeAlgorithmState::Row &row);
    QWidget *operationItem(const TradeAlgorithmState::Row &row, QWidget *parent);
    void redrawList();
    void redrawItems();
    // The least width of each column from the texts and links it shows now.
    void fitColumns();
    void scrollTo(int offset, int ms);
    void alignHeader();
    void applyTheme();

    kit::Registered<TradeAlgorithmLogic> m_logic;
    QList<RadioListTileSuper *> m_types;
    QLabel *m_allTitle = nullptr;
    QxIconButton *m_refresh = nullptr;
    QWidget *m_header = nullptr;
    QList<QLabel *> m_titles;
    QScrollArea *m_list = nullptr;
    // The list's viewport, as the event filter was installed on it.
    QObject *m_listViewport = nullptr;
    QVBoxLayout *m_rowColumn = nullptr;
    QList<QWidget *> m_rows;
    QPropertyAnimation *m_scroll = nullptr;
};
