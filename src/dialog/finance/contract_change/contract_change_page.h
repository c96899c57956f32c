#pragma once
// The ratio-change dialog "融资比例变更申请" of a financing contract: its current ratio, the new
// ratio picked from the configured ones with the lines that go with it, and "提交" through the
// confirmation "融资变更确认".

#include "dialog/finance/contract_change/contract_change_logic.h"
#include "kit/registry.h"
#include "pages/mine/mine_finance_record/resp_finance_record.h"
#include <QWidget>

class FinanceBox;
class QLabel;
class RaisedButton;

class ContractChangePage : public QWidget
{
    Q_OBJECT
public:
    explicit ContractChangePage(const RespFinanceRecord &record, QWidget *parent = nullptr);

    // Builds the dialog and shows it modally on the overlay; a tap outside does not close it.
    static ContractChangePage *open(const RespFinanceRecord &record);

    ContractChangeLogic *logic() const { return m_logic.get(); }
    // Width of the new-ratio box and its list: 220 in Chinese, 200 otherwise.
    static int boxWidth();

private:
    void redraw();
    void fitWidth();
    void applyTheme();
    void openList();
    void openConfirm();

    kit::Registered<ContractChangeLogic> m_logic;
    QList<QLabel *> m_captions;
    QLabel *m_current = nullptr;
    FinanceBox *m_ratio = nullptr;
    QLabel *m_closeLine = nullptr;
    QLabel *m_warnLine = nullptr;
    QLabel *m_note = nullptr;
    RaisedButton *m_submit = nullptr;
};
