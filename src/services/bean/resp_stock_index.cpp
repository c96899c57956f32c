/*
 * Ties the instrument list to its keys and fills in missing pinyin search keys.
 */
#include "services/bean/resp_stock_index.h"

#include "utils/pinyin/pinyin_converter.h"

const codec::Schema<RespStockIndex> &RespStockIndex::schema()
{
    // Output order differs from registration: msg and code come before the long list.
    static const auto s = codec::Schema<RespStockIndex>()
                              .field("data", &RespStockIndex::data)
                              .field("msg", &RespStockIndex::msg)
                              .field("code", &RespStockIndex::code)
                              .writeOrder({ "msg", "code", "data" });
    return s;
}

void RespStockIndex::fillSearchKeys() const
{
    QStringList names;
    for (const StockIndexInfo &market : data) {
        for (const auto &stock : market.stockList) {
            if (stock && stock->state == 1 && stock->pinyinKey.isEmpty())
                names.append(stock->name);
        }
    }
    if (names.isEmpty())
        return;
    // One call converts the whole batch, and `keys` is matched to the instruments by position.
    const QStringList keys = PinyinConverter::instance().keys(names);
    qsizetype next = 0;
    for (const StockIndexInfo &market : data) {
        for (const auto &stock : market.stockList) {
            // Must stay the same test as in the first loop, or `next` drifts: with A and C listed
            // and B in state 0, keys 0 and 1 go to A and C.
            if (stock && stock->state == 1 && stock->pinyinKey.isEmpty())
                stock->pinyinKey = keys.value(next++);
        }
    }
}
