#pragma once
// Controller of the algorithmic-order detail dialog: registered while the dialog is open, so
// that the dialog follows the registry's rule and is fresh on every opening.

#include "kit/logic.h"
#include "pages/trade/algo/detail/trade_algorithm_detail_state.h"

class QWidget;

class TradeAlgorithmDetailLogic : public kit::Logic
{
    Q_OBJECT
public:
    using kit::Logic::Logic;

    TradeAlgorithmDetailState &state() { return m_state; }

    // Removes this controller and closes `context`, the dialog (its close icon).
    void getCancelDetail(QWidget *context);

private:
    TradeAlgorithmDetailState m_state;
};
