#pragma once
// The capital-flow tab of the mine page (258 high): a head row with the record type, the
// date range and "查询", above the rows of the last query in the layout of their type.

#include <QWidget>

#include "kit/registry.h"
#include "pages/mine/capital_flow/capital_flow_logic.h"

class DateRangePicker;
class FlowListPage;
class FlowOptionPage;
class QLabel;
class QPushButton;
class QVBoxLayout;

class CapitalFlowPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 258;
    static constexpr int kHeadHeight = 46;

    explicit CapitalFlowPage(QWidget *parent = nullptr);

    CapitalFlowLogic *logic() const { return m_logic.get(); }
    QPushButton *typeBox() const { return m_typeBox; }
    QPushButton *dateBox() const { return m_dateBox; }
    QPushButton *queryButton() const { return m_query; }
    FlowListPage *list() const { return m_list; }

    // Opens the record-type pop-up under the type box.
    FlowOptionPage *showFlowRecord();
    // Opens the range picker; a chosen range goes to updateTime.
    DateRangePicker *showDataRangeDialog();

private:
    void redraw();
    void applyTheme();

    kit::Registered<CapitalFlowLogic> m_logic { this };
    QList<QLabel *> m_labels;
    QPushButton *m_typeBox = nullptr;
    QPushButton *m_dateBox = nullptr;
    QPushButton *m_query = nullptr;
    QVBoxLayout *m_listHolder = nullptr;
    FlowListPage *m_list = nullptr;
};
