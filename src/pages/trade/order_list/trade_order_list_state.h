#pragma once
// State of the today's-orders tab: the rows of the last load, the rows shown under the
// filter, the marked rows, the sort state and the algorithmic order the tab is narrowed to.

#include <QList>
#include <memory>

#include "kit/ordered_map.h"
#include "services/bean/stock_order_list_info.h"
#include "widgets/btn_info.h"

struct TradeOrderListState
{
    // Rows are shared: a marked row in chooseMap is the same object as the one shown.
    using Row = std::shared_ptr<StockOrderListInfo>;

    // Every order of the last reply, in the reply's order or the last sort's order.
    QList<Row> orderList;
    // orderList narrowed by the filter, in orderList's order.
    QList<Row> showList;
    // Every shown row is marked.
    bool isChooseAll = false;
    // The marked rows by orderNo, in the order they were marked.
    kit::OrderedMap<qint64, Row> chooseMap;
    // 0 by order time descending; 1/2 code, 3/4 status, 5/6 price, 7/8 quantity (asc/desc).
    int sortType = 0;
    // 0 全部, 1 待成交, 2 已成交, 3 已撤销.
    int orderListType = 0;
    // The algorithmic order whose child orders were asked for; 0 none.
    qint64 algorithmId = 0;
    BtnInfo refreshBtn;
};
