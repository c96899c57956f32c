#pragma once
// Tab of the trade history over a chosen range: the head (sub-tab choice, name/code field,
// date range, 查询 and 导出) above the sub-page shown; each sub-page is built the first time
// it is chosen and then kept.

#include <QList>
#include <QWidget>

#include "kit/registry.h"
#include "pages/trade/history/trade_history_logic.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class RadioListTileSuper;
class DateRangePicker;

class TradeHistoryPage : public QWidget
{
    Q_OBJECT
public:
    explicit TradeHistoryPage(QWidget *parent = nullptr);

    TradeHistoryLogic *logic() const { return m_logic.get(); }
    QLabel *note() const { return m_note; }
    QLineEdit *codeField() const { return m_codeField; }
    QPushButton *dateBox() const { return m_dateBox; }
    QPushButton *queryButton() const { return m_query; }
    QPushButton *exportButton() const { return m_export; }
    const QList<RadioListTileSuper *> &radios() const { return m_radios; }
    QStackedWidget *pages() const { return m_pages; }
    // The sub-page of `index` (0 to 2) once built, else null.
    QWidget *subPage(int index) const;
    // Shows the range picker; a chosen range goes to updateTime.
    DateRangePicker *showDataRangeDialog();

private:
    void redraw();
    void applyTheme();
    void ensurePage(int index);

    kit::Registered<TradeHistoryLogic> m_logic { this };
    QLabel *m_note = nullptr;
    QList<RadioListTileSuper *> m_radios;
    QList<QLabel *> m_labels;
    QLineEdit *m_codeField = nullptr;
    QPushButton *m_dateBox = nullptr;
    QPushButton *m_query = nullptr;
    QPushButton *m_export = nullptr;
    QStackedWidget *m_pages = nullptr;
    QList<QWidget *> m_subPages { nullptr, nullptr, nullptr };
};
