#include "pages/market/quote_row.h"

#include "services/bean/stock_info.h"
#include "services/bean/tick_info.h"
#include "services/protobuf/hq_msg.pb.h"

namespace {

using quote_bounds::level;
using quote_bounds::price;
using quote_bounds::tradeLevel;

// A limit of 0 is none given: the known limit stays. Any other figure is taken, an unknown one
// as unknown, so that no list shows a limit the quote contradicts.
void takeLimit(double &limit, double quoted)
{
    if (quoted != 0)
        limit = level(quoted);
}

} // namespace

// A figure the quote lacks leaves the row's figure as it stood (a quote need not carry every
// figure, and the row is the one the stock page shows); the book comes whole with each quote.
void QuoteRow::apply(StockInfo &row, const YsHqInfo &quote)
{
    applyOrderFigures(row, quote);
    applySessionFigures(row, quote);
}

void QuoteRow::applyOrderFigures(StockInfo &stock, const YsHqInfo &quote)
{
    applyPrices(stock, quote);
    // The book's sides are taken as they come, an empty side too.
    stock.bidPrices = levelsOf(quote.qbidprice());
    stock.bidQtys = countsOf(quote.qbidqty());
    stock.askPrices = levelsOf(quote.qaskprice());
    stock.askQtys = countsOf(quote.qaskqty());
    takeLimit(stock.limitUpPrice, quote.qlimitupprice());
    takeLimit(stock.limitDownPrice, quote.qlimitdownprice());
}

void QuoteRow::applyPrices(StockInfo &stock, const YsHqInfo &quote)
{
    if (quote.has_qlastprice())
        stock.lastPrice = tradeLevel(quote.qlastprice());
    if (quote.has_qchangevalue())
        stock.riseNum = price(quote.qchangevalue());
    if (quote.has_qchangerate())
        stock.risePercent = price(quote.qchangerate());
    if (quote.has_qpreclosingprice())
        stock.preClosingPrice = tradeLevel(quote.qpreclosingprice());
}

void QuoteRow::applySessionFigures(StockInfo &stock, const YsHqInfo &quote)
{
    if (quote.has_qtotalqty())
        stock.totalQty = quote_bounds::count(quote.qtotalqty());
    if (quote.has_qopeningprice())
        stock.openingPrice = tradeLevel(quote.qopeningprice());
    if (quote.has_qhighprice())
        stock.highPrice = tradeLevel(quote.qhighprice());
    if (quote.has_qlowprice())
        stock.lowPrice = tradeLevel(quote.qlowprice());
    if (quote.has_tapidtstamp())
        stock.quoteTime = QString::fromStdString(quote.tapidtstamp());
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
