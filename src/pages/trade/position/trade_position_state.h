#pragma once
// What the positions tab shows: the market filter, the sort state, the selected record and the
// filtered, sorted list of the session's own position records.

#include <QList>
#include <QString>
#include <memory>

#include "services/bean/stock_position_info.h"
#include "widgets/btn_info.h"

struct MainState;

struct TradePositionState
{
    // The session state of the registered main window controller (null without one).
    MainState *mainState = nullptr;
    BtnInfo refreshBtn;
    // The selected record itself (not a copy), or none.
    std::shared_ptr<StockPositionInfo> selectPosition;
    // Market filter: 0 all, 1 Hong Kong, 2 Shanghai and Shenzhen.
    int positionListType = 0;
    // The records shown, in display order; the very objects of MainState.positionList.
    QList<std::shared_ptr<StockPositionInfo>> positionList;
    // Sort state, 0 to 12: 0 by "no", then ascending/descending pairs of code, price,
    // position P/L, today's P/L, market value and HKD value.
    int positionSortType = 0;

    // A close-all batch runs from its confirmation until every order of it was answered.
    bool closingAll = false;
    // A close-out of the selected position waits for its rules or its answer.
    bool closingOne = false;
};
