#pragma once
// State of the algorithmic-order tab: the chosen type, the parent orders of the last load, the
// row chosen last and where the list was last asked to scroll.

#include <QList>
#include <memory>

#include "services/bean/trade_algorithm_detail.h"
#include "widgets/btn_info.h"

struct TradeAlgorithmState
{
    // Rows are shared so that the chosen row can be told apart from an equal row of a reload.
    using Row = std::shared_ptr<TradeAlgorithmDetail>;

    // 0 全部, 1 TWAP, 2 VWAP, 3 Trigger.
    int algoType = 0;
    // The rows shown, in the reply's order; replaced as a whole by each successful load.
    QList<Row> algoList;
    // The row chosen last by a click or an arrow key; a reload does not clear it.
    Row selectedAlgo;
    // The offset the list was last asked to scroll to (row index × row height).
    int scrollOffset = 0;
    BtnInfo refreshBtn;
};
