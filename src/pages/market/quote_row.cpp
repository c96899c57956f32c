#include "pages/market/quote_row.h"

#include <QList>

#include "services/bean/stock_info.h"
#include "services/protobuf/hq_msg.pb.h"

namespace {
template <class T, class Repeated> QList<T> listOf(const Repeated &values)
{
    return QList<T>(values.begin(), values.end());
}
} // namespace

void QuoteRow::apply(StockInfo &row, const YsHqInfo &quote)
{
    row.lastPrice = quote.qlastprice();
    row.riseNum = quote.qchangevalue();
    row.risePercent = quote.qchangerate();
    row.bidPrices = listOf<double>(quote.qbidprice());
    row.bidQtys = listOf<qint64>(quote.qbidqty());
    row.askPrices = listOf<double>(quote.qaskprice());
    row.askQtys = listOf<qint64>(quote.qaskqty());
    row.totalQty = double(quote.qtotalqty());
    row.preClosingPrice = quote.qpreclosingprice();
    row.openingPrice = quote.qopeningprice();
    row.highPrice = quote.qhighprice();
    row.lowPrice = quote.qlowprice();
    // A quote without limit prices (absent or 0) leaves the known limits as they are.
    if (quote.qlimitupprice() > 0)
        row.limitUpPrice = quote.qlimitupprice();
    if (quote.qlimitdownprice() > 0)
        row.limitDownPrice = quote.qlimitdownprice();
    row.quoteTime = QString::fromStdString(quote.tapidtstamp());
}
