#include "pages/market/quote_row.h"

#include "services/bean/stock_info.h"
#include "services/bean/tick_info.h"
#include "services/protobuf/hq_msg.pb.h"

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
    // The snapshot's figures are within the quote bounds already (MarketApi::getStockTick); an
    // unknown day's volume is held as NaN, as the pushed quote's.
    const auto side = [empty](auto levels) {
        if (levels.isEmpty() && empty == EmptyBook::AsZeroLevel)
            levels.append(0);
        return levels;
    };
    row.lastPrice = tick.qLastPrice;
    row.riseNum = tick.qChangeValue;
    row.risePercent = tick.qChangeRate;
    row.bidPrices = side(tick.qBidPrice);
    row.bidQtys = side(tick.qBidQty);
    row.askPrices = side(tick.qAskPrice);
    row.askQtys = side(tick.qAskQty);
    row.totalQty = tick.qTotalQty ? std::optional<double>(quote_bounds::volume(*tick.qTotalQty))
                                  : std::nullopt;
    row.preClosingPrice = tick.qPreClosingPrice;
    row.openingPrice = tick.qOpeningPrice;
    row.highPrice = tick.qHighPrice;
    row.lowPrice = tick.qLowPrice;
    row.limitUpPrice = tick.qLimitUpPrice;
    row.limitDownPrice = tick.qLimitDownPrice;
    row.quoteTime = tick.tapidtstamp;
}
