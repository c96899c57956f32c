/*
 * Binds the contract-list filter to its keys. All four are required on reading, and each is
 * written even when left at its default.
 */
#include "services/bean/rep_trade_option.h"

const codec::Schema<RepTradeOption> &RepTradeOption::schema()
{
    static const auto s = codec::Schema<RepTradeOption>()
                              .field("status", &RepTradeOption::status)
                              .field("contractno", &RepTradeOption::contractno)
                              .field("codeOrName", &RepTradeOption::codeOrName)
                              .field("userid", &RepTradeOption::userid);
    return s;
}
