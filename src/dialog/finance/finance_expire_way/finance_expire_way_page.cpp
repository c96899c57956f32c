#include "dialog/finance/finance_expire_way/finance_expire_way_page.h"

#include "kit/overlay.h"

FinanceExpireWayPage::FinanceExpireWayPage(std::function<void(int)> onExpireChanged,
                                           const RespFinanceRecord &record, QWidget *parent)
    : QWidget(parent)
{
    Q_UNUSED(onExpireChanged);
    Q_UNUSED(record);
    setObjectName(QStringLiteral("FinanceExpireWayPage"));
}

FinanceExpireWayPage *FinanceExpireWayPage::open(std::function<void(int)> onExpireChanged,
                                                 const RespFinanceRecord &record)
{
    auto *page = new FinanceExpireWayPage(std::move(onExpireChanged), record);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}
