#pragma once
// Ratio change of a financing contract.
#include "pages/mine/mine_finance_record/resp_finance_record.h"
#include <QWidget>

class ContractChangePage : public QWidget
{
    Q_OBJECT
public:
    explicit ContractChangePage(const RespFinanceRecord &record, QWidget *parent = nullptr);

    // Builds the dialog and shows it modally on the overlay; a tap outside does not close it.
    static ContractChangePage *open(const RespFinanceRecord &record);
};
