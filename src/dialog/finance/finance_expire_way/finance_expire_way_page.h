#pragma once
// Choice of a financing contract's handling at expiry; onExpireChanged gets the saved way.
#include <functional>
#include "pages/mine/mine_finance_record/resp_finance_record.h"
#include <QWidget>

class FinanceExpireWayPage : public QWidget
{
    Q_OBJECT
public:
    explicit FinanceExpireWayPage(std::function<void(int)> onExpireChanged,
                                  const RespFinanceRecord &record, QWidget *parent = nullptr);

    // Builds the dialog and shows it modally on the overlay; a tap outside does not close it.
    static FinanceExpireWayPage *open(std::function<void(int)> onExpireChanged,
                                      const RespFinanceRecord &record);
};
