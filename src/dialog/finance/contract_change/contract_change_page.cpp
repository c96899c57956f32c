#include "dialog/finance/contract_change/contract_change_page.h"

#include "kit/overlay.h"

ContractChangePage::ContractChangePage(const RespFinanceRecord &record, QWidget *parent)
    : QWidget(parent)
{
    Q_UNUSED(record);
    setObjectName(QStringLiteral("ContractChangePage"));
}

ContractChangePage *ContractChangePage::open(const RespFinanceRecord &record)
{
    auto *page = new ContractChangePage(record);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}
