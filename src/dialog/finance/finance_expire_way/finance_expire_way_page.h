#pragma once
// The dialog "选择到期方式" of a financing contract: automatic renewal or termination at
// expiry, and "确定", which saves the choice; onExpireChanged gets the saved way.

#include <functional>

#include "dialog/finance/finance_expire_way/finance_expire_way_logic.h"
#include "kit/registry.h"
#include "pages/mine/mine_finance_record/resp_finance_record.h"
#include <QWidget>

class ExpireRadioButton;
class RaisedButton;

class FinanceExpireWayPage : public QWidget
{
    Q_OBJECT
public:
    explicit FinanceExpireWayPage(std::function<void(int)> onExpireChanged,
                                  const RespFinanceRecord &record, QWidget *parent = nullptr);

    // Builds the dialog and shows it modally on the overlay; a tap outside does not close it.
    static FinanceExpireWayPage *open(std::function<void(int)> onExpireChanged,
                                      const RespFinanceRecord &record);

    FinanceExpireWayLogic *logic() const { return m_logic.get(); }
    const RespFinanceRecord &record() const { return m_record; }

private:
    void redraw();

    kit::Registered<FinanceExpireWayLogic> m_logic;
    RespFinanceRecord m_record;
    std::function<void(int)> m_onExpireChanged;
    ExpireRadioButton *m_options = nullptr;
    RaisedButton *m_confirm = nullptr;
};
