#pragma once
// Tab of the current option contracts: the search bar (contract number, name or code,
// status), the wide table of the session's option list and a "详情" link per row.

#include <QList>
#include <QPair>
#include <QWidget>

#include "kit/registry.h"
#include "pages/trade/option/option_search_bar.h"
#include "pages/trade/option/option_trade_logic.h"

class OptionSearchBar;
class OptionSearchField;
class OptionTable;
class QLabel;
class QPushButton;
class MainLogic;

class OptionTradePage : public QWidget
{
    Q_OBJECT
public:
    explicit OptionTradePage(QWidget *parent = nullptr);

    OptionTradeLogic *logic() const { return m_logic.get(); }
    OptionSearchField *contractField() const { return m_bar->contractField(); }
    OptionSearchField *codeField() const { return m_bar->codeField(); }
    QPushButton *statusField() const { return m_status; }
    QPushButton *queryButton() const { return m_bar->queryButton(); }
    QPushButton *resetButton() const { return m_bar->resetButton(); }
    OptionTable *table() const { return m_table; }

private:
    void redrawSearch();
    // A new list resets the table; the same contracts with new prices refresh those cells.
    void redrawRows();
    void applyTheme();
    const QList<TradeOptionModel> *rows() const;

    kit::Registered<OptionTradeLogic> m_logic { this };
    MainLogic *m_main = nullptr;
    OptionSearchBar *m_bar = nullptr;
    QPushButton *m_status = nullptr;
    OptionTable *m_table = nullptr;
    // (id, price) of the rows drawn last.
    QList<QPair<qint64, double>> m_shown;
    quint64 m_shownLoads = 0;
};
