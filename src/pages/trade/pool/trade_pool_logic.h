#pragma once
// Controller of the lending-pool tab: loads the pool (always with the loading indicator), on
// the refresh button and on every lending-quota push; sorts by code and marks the chosen row.

#include <QString>
#include <functional>

#include "kit/event_bus.h"
#include "kit/logic.h"
#include "pages/trade/pool/trade_pool_state.h"

class TradePoolLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit TradePoolLogic(QObject *parent = nullptr);

    TradePoolState &state() { return m_state; }
    const TradePoolState &state() const { return m_state; }

    void onInit() override;
    void onClose() override;

    void getPoolList();
    // 0 → 1 (descending) → 2 (ascending) → 0 (rows stay ascending).
    void sortCode();
    // Marks row `index` and hands its instrument to the trade page.
    void onPoolClick(int index);
    // Marks row `index` only.
    void resetSelected(int index);
    // The sort mark image for the current sortType.
    QString getCodeSortImage() const;

    // Where a chosen row's instrument goes: the trade page's clickOptionList unless replaced;
    // a row without an inner code is not handed on.
    void setInstrumentChosen(std::function<void(const QString &innerCode)> chosen);

private:
    TradePoolState m_state;
    kit::Subscription streamOrder;
    std::function<void(const QString &)> m_instrumentChosen;
};
