#include "pages/market/quote_row.h"

#include <limits>

#include "services/bean/stock_info.h"
#include "services/bean/tick_info.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/common/quote_text.h"

namespace {

using quote_bounds::level;
using quote_bounds::price;

// A limit of 0 is none given: the known limit stays. Any other figure is taken, an unknown one
// as unknown, so that no list shows a limit the quote contradicts.
void takeLimit(double &limit, double quoted)
{
    if (quoted != 0)
        limit = level(quoted);
}

} // namespace

double QuoteRow::countOf(double value)
{
    return QuoteText::isCount(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

void QuoteRow::apply(StockInfo &row, const YsHqInfo &quote)
{
    applyOrderFigures(row, quote);
    row.totalQty = quote_bounds::count(quote.qtotalqty());
    row.openingPrice = level(quote.qopeningprice());
    row.highPrice = level(quote.qhighprice());
    row.lowPrice = level(quote.qlowprice());
    row.quoteTime = QString::fromStdString(quote.tapidtstamp());
}

void QuoteRow::applyOrderFigures(StockInfo &stock, const YsHqInfo &quote)
{
    stock.lastPrice = level(quote.qlastprice());
    stock.riseNum = price(quote.qchangevalue());
    stock.risePercent = price(quote.qchangerate());
    stock.bidPrices = levelsOf(quote.qbidprice());
    stock.bidQtys = countsOf(quote.qbidqty());
    stock.askPrices = levelsOf(quote.qaskprice());
    stock.askQtys = countsOf(quote.qaskqty());
    stock.preClosingPrice = level(quote.qpreclosingprice());
    takeLimit(stock.limitUpPrice, quote.qlimitupprice());
    takeLimit(stock.limitDownPrice, quote.qlimitdownprice());
}

void QuoteRow::applyTick(StockInfo &row, const TickInfo &tick, EmptyBook empty)
{
    const auto side = [empty](auto levels) {
        if (levels.isEmpty() && empty == EmptyBook::AsZeroLevel)
            levels.append(0);
        return levels;
    };
    row.lastPrice = level(tick.qLastPrice);
    row.riseNum = price(tick.qChangeValue);
    row.risePercent = price(tick.qChangeRate);
    row.bidPrices = side(levelsOf(tick.qBidPrice));
    row.bidQtys = side(countsOf(tick.qBidQty));
    row.askPrices = side(levelsOf(tick.qAskPrice));
    row.askQtys = side(countsOf(tick.qAskQty));
    row.totalQty = tick.qTotalQty ? std::optional<double>(countOf(*tick.qTotalQty)) : std::nullopt;
    row.preClosingPrice = level(tick.qPreClosingPrice);
    row.openingPrice = level(tick.qOpeningPrice);
    row.highPrice = level(tick.qHighPrice);
    row.lowPrice = level(tick.qLowPrice);
    row.limitUpPrice = level(tick.qLimitUpPrice);
    row.limitDownPrice = level(tick.qLimitDownPrice);
    row.quoteTime = tick.tapidtstamp;
}
