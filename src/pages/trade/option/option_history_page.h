#pragma once
// Tab of the ended option contracts: contract number, name or code and a trade-date range of
// at most 30 days; the wide table of the rows found and a "详情" link per row.

#include <QWidget>

#include "kit/registry.h"
#include "pages/trade/option/option_search_bar.h"
#include "pages/trade/option/option_history_logic.h"

class DateRangePicker;
class OptionSearchBar;
class OptionSearchField;
class OptionTable;
class QLabel;
class QPushButton;

class OptionHistoryPage : public QWidget
{
    Q_OBJECT
public:
    explicit OptionHistoryPage(QWidget *parent = nullptr);

    OptionHistoryLogic *logic() const { return m_logic.get(); }
    OptionSearchField *contractField() const { return m_bar->contractField(); }
    OptionSearchField *codeField() const { return m_bar->codeField(); }
    QPushButton *dateBox() const { return m_dateBox; }
    QPushButton *queryButton() const { return m_bar->queryButton(); }
    QPushButton *resetButton() const { return m_bar->resetButton(); }
    OptionTable *table() const { return m_table; }
    // Shows the range picker; a chosen range goes to updateTime.
    DateRangePicker *showDataRangeDialog();

private:
    void redraw();
    void applyTheme();

    kit::Registered<OptionHistoryLogic> m_logic { this };
    OptionSearchBar *m_bar = nullptr;
    QPushButton *m_dateBox = nullptr;
    OptionTable *m_table = nullptr;
};
