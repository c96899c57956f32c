// Counts no market has, folded from a pushed quote as the feed sends them (the quote socket's
// decoding turns them into the unknown count first): the day's volume and the book quantities
// read "--" in the market table, the watch list and on the stock page alike, never "0" and
// never an earlier figure.
#include <gtest/gtest.h>

#include <QLabel>

#include "pages/market/market_table_model.h"
#include "pages/market/quote_row.h"
#include "pages/optional/optional_table_model.h"
#include "pages/stock/qx_stock_handicap_view.h"
#include "pages/stock/stock_chart_feed.h"
#include "services/bean/quote_bounds.h"
#include "services/bean/stock_info.h"
#include "services/protobuf/hq_msg.pb.h"
#include "widgets/qx_stock_gear_market.h"

namespace quoterowcounts {

YsHqInfo pushedQuote(qint64 count)
{
    YsHqInfo q;
    q.set_contractno1("600000_XSHG");
    q.set_tapidtstamp("2026-12-14 10:05:00");
    q.set_qlastprice(10.5);
    q.set_qtotalqty(count);
    q.add_qbidprice(10.49);
    q.add_qbidqty(count);
    q.add_qaskprice(10.51);
    q.add_qaskqty(count);
    return q;
}

TEST(QuoteRowCounts, PushedCountsNoMarketHasReadDashesInBothListsAndOnTheStockPage)
{
    const qint64 counts[]
        = { 9'000'000'000'000'000'000, 2'000'000'000'000'000, -5, quote_bounds::kUnknownCount };
    QxStockHandicapView handicap(320);
    for (const qint64 count : counts) {
        SCOPED_TRACE(count);
        // Each row showed known counts before.
        StockInfo row;
        row.type = 3;
        row.innerCode = QStringLiteral("600000_XSHG");
        QuoteRow::apply(row, pushedQuote(1200));
        ASSERT_EQ(MarketTableModel::cellText(row, 0, 7, nullptr), QStringLiteral("1,200"));
        ASSERT_EQ(OptionalTableModel::cellText(row, 0, 10, nullptr), QStringLiteral("1,200"));
        QuoteRow::apply(row, pushedQuote(count));
        for (int column : { 7, 9, 10 }) {
            EXPECT_EQ(MarketTableModel::cellText(row, 0, column, nullptr), QStringLiteral("--"))
                << "market, column " << column;
            EXPECT_EQ(OptionalTableModel::cellText(row, 0, column, nullptr), QStringLiteral("--"))
                << "watch list, column " << column;
        }
        EXPECT_EQ(MarketTableModel::cellText(row, 0, 6, nullptr), QStringLiteral("10.49"));

        // The stock page.
        auto shared = std::make_shared<StockInfo>(row);
        stock_chart_feed::copyQuote(pushedQuote(1200), *shared);
        handicap.build(shared, 2);
        ASSERT_EQ(handicap.valueOf(QStringLiteral("成交量"))->text(), QStringLiteral("1,200.00"));
        stock_chart_feed::copyQuote(pushedQuote(count), *shared);
        handicap.build(shared, 2);
        EXPECT_EQ(handicap.valueOf(QStringLiteral("成交量"))->text(), QStringLiteral("--"));
        EXPECT_EQ(QxStockGearMarket::quantityText(shared->bidQtys, 1), QStringLiteral("--"));
        EXPECT_EQ(QxStockGearMarket::quantityText(shared->askQtys, 1), QStringLiteral("--"));
    }
}

} // namespace quoterowcounts
