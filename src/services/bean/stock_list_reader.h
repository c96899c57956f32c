#pragma once
// The instrument list read straight from its JSON text. The list (the reply and the instrument
// cache) runs to megabytes with a broker's 20,000 instruments; the generic record reader first
// builds the whole document tree and then calls through each field's rule, which costs most of
// the start-up. This reader walks the text once and fills the records as it goes, under the same
// rules as the records' schemas. Text it does not take as it stands (a broken or unusual list,
// escaped keys, deep nesting in unknown keys) is read again by the generic reader, so that a
// broken list is refused exactly as before and the error names the failing key.

#include <QByteArray>
#include <optional>

#include "services/bean/record_codec.h"
#include "services/bean/resp_stock_index.h"

namespace StockListReader {

// The list in `text`, or nullopt (and `error`, when given) as codec::readText would give it.
std::optional<RespStockIndex> read(const QByteArray &text, codec::Error *error = nullptr);

// The one-pass reading alone: nullopt on anything it does not take, without saying why (the
// generic reader is the judge of broken text). For tests and benchmarks.
std::optional<RespStockIndex> readDirect(const QByteArray &text);

} // namespace StockListReader
