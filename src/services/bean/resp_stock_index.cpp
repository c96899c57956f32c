#include "services/bean/resp_stock_index.h"

const codec::Schema<RespStockIndex> &RespStockIndex::schema()
{
    static const auto s = codec::Schema<RespStockIndex>()
                              .field("data", &RespStockIndex::data)
                              .field("msg", &RespStockIndex::msg)
                              .field("code", &RespStockIndex::code)
                              .writeOrder({ "msg", "code", "data" });
    return s;
}
