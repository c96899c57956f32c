/*
 * Maps one instrument of the lending pool between JSON and its record through a schema that is
 * built once. The row selection has no entry and keeps its start value, false, after a read.
 */
#include "services/bean/trade_pool_list.h"

const codec::Schema<TradePoolList> &TradePoolList::schema()
{
    // Only `innercode` names a fallback, empty text, so code that looks an instrument up by it
    // should expect an empty value.
    static const auto s = codec::Schema<TradePoolList>()
                              .field("stockname", &TradePoolList::stockname)
                              .field("stockcode", &TradePoolList::stockcode)
                              .field("stockid", &TradePoolList::stockid)
                              .field("currency", &TradePoolList::currency)
                              .field("totalCredit", &TradePoolList::totalCredit)
                              .field("availableCredit", &TradePoolList::availableCredit)
                              .field("startdate", &TradePoolList::startdate)
                              .field("enddate", &TradePoolList::enddate)
                              .field("innercode", &TradePoolList::innercode, QString());
    return s;
}
