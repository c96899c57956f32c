#pragma once
// View of the watch list (page 1 of the main window): four market tabs, the 19-column quote
// table of the market chosen with tappable header cells, or the empty state. Every user action
// goes to OptionalLogic; the view redraws when the controller asks.

#include <QList>
#include <QWidget>

#include "kit/registry.h"
#include "pages/optional/optional_logic.h"

class OptionalTableModel;
class PaintedTable;
class QxChooseMarketBtn;

class OptionalPage : public QWidget
{
    Q_OBJECT
public:
    explicit OptionalPage(QWidget *parent = nullptr);

    OptionalLogic *logic() const { return m_logic.get(); }
    OptionalState &state() const { return m_logic->state(); }
    PaintedTable *table() const { return m_table; }
    OptionalTableModel *model() const { return m_model; }
    QxChooseMarketBtn *tabButton(int index) const { return m_tabs.value(index); }
    QWidget *emptyState() const { return m_empty; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void redrawTabs();
    void redrawRows();
    void redrawAll();
    void onRowReleased(qint64 row);

    kit::Registered<OptionalLogic> m_logic { this };
    QList<QxChooseMarketBtn *> m_tabs;
    QList<QWidget *> m_lines;
    PaintedTable *m_table = nullptr;
    OptionalTableModel *m_model = nullptr;
    QWidget *m_empty = nullptr;
};
