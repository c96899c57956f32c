#pragma once
// Tells the user that the child orders of an algorithmic order would exceed the size limit
// of its type; offers no way on.

#include <optional>

#include "pages/trade/order_trade/common/confirm_panel.h"

struct AlgoTimeInfo;

class TradeNumWarn : public ConfirmPanel
{
    Q_OBJECT
public:
    explicit TradeNumWarn(qint64 limitNum, QWidget *parent = nullptr);

    // Shows the warning with the limit of `algoType` from the server's configuration.
    static TradeNumWarn *show(const std::optional<AlgoTimeInfo> &info, int algoType);

    qint64 limitNum() const { return m_limitNum; }

private:
    qint64 m_limitNum;
};
