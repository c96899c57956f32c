/*
 * Checks an order book with five ask and five bid levels: the texts of a level, its colour against
 * the previous close, the place of each row and the painted result. Texts, colours and row
 * rectangles come from static functions and are tested without a widget. The painting tests then
 * use the same rectangles to look for a colour where a row should be.
 */
#include <gtest/gtest.h>

#include "common/color/qx_color_config.h"
#include "widgets/qx_stock_gear_market.h"
#include "widgets_test_support.h"

namespace {

// The same red and green are expected in both themes, while the neutral colour is asked of
// QxColorConfig.
const QColor kRed(QRgb(0xFFFB5B51));
const QColor kGreen(QRgb(0xFF27BB81));

} // namespace

TEST(QxStockGearMarketTest, LevelTexts)
{
    // Levels count from 1, so level 1 reads index 0. The prices end at level 3 and the quantities
    // at level 4, which gives level 4 a quantity without a price and level 5 neither.
    const QList<double> prices { 10.5, 0, 10.25 };
    const QList<qint64> quantities { 100000, 0, 100001, 123456789012 };
    struct Case
    {
        int level;
        const char *price;
        const char *quantity;
    };
    // 100001 is just past the threshold and is shown in units of 10,000: 10.0001 becomes 10.00万.
    // 123456789012 is shown in units of 100,000,000: 1234.5678 becomes 1234.57亿.
    const Case cases[] = {
        { 1, "10.500", "100,000" }, // at the threshold the whole number
        { 2, "--", "--" }, // a level of 0
        { 3, "10.250", "10.00万" },
        { 4, "--", "1234.57亿" }, // a price list shorter than the quantities
        { 5, "--", "--" }, // missing from both lists
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QxStockGearMarket::priceText(prices, c.level, 3), QString::fromUtf8(c.price))
            << c.level;
        EXPECT_EQ(QxStockGearMarket::quantityText(quantities, c.level),
                  QString::fromUtf8(c.quantity))
            << c.level;
    }
    // The arguments are the level's price, the previous close and the number of decimals shown.
    EXPECT_EQ(QxStockGearMarket::getColor(10.6, 10.5, 3), kRed);
    EXPECT_EQ(QxStockGearMarket::getColor(10.4, 10.5, 3), kGreen);
    EXPECT_EQ(QxStockGearMarket::getColor(10.5, 10.5, 3), QxColorConfig().color39);
}

TEST(QxStockGearMarketTest, ALevelShownAtThePreviousCloseIsNeutral)
{
    // Sums of ticks are not exact doubles: 10.2 + 0.2 is 10.399999999999999, shown "10.40".
    const double level = 10.2 + 0.2;
    // Guards the premise: if the two doubles were equal, the checks below would prove nothing.
    ASSERT_NE(level, 10.4);
    const QColor neutral = QxColorConfig().color39;
    // Compared as raw doubles the level would be below 10.4 and turn green; at two decimals both
    // are 10.40. The next check swaps them, since the close can carry the same error.
    EXPECT_EQ(QxStockGearMarket::getColor(level, 10.4, 2), neutral);
    EXPECT_EQ(QxStockGearMarket::getColor(10.4, level, 2), neutral);
    EXPECT_EQ(QxStockGearMarket::getColor(10.41, level, 2), kRed);
    EXPECT_EQ(QxStockGearMarket::getColor(10.39, level, 2), kGreen);

    // As painted: the level's price takes the neutral colour.
    QxStockGearMarket book;
    // Bid quantities and prices, previous close, decimals, then ask quantities and prices.
    book.setBook({ 100 }, { level }, 10.4, 2, { 100 }, { 10.41 });
    const QImage image = book.grab().toImage();
    const QRectF bid1 = QxStockGearMarket::rowRect(false, 1);
    const QRectF ask1 = QxStockGearMarket::rowRect(true, 1);
    auto has = [&](const QRectF &row, const QColor &colour) {
        for (int y = int(row.top()); y < int(row.bottom()); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    EXPECT_FALSE(has(bid1, kGreen));
    EXPECT_FALSE(has(bid1, kRed));
    // The red ask also shows that the scan does find coloured text, without which the two checks
    // before it would mean little.
    EXPECT_TRUE(has(ask1, kRed));
}

TEST(QxStockGearMarketTest, AsksFiveToOneAboveBidsOneToFiveCentred)
{
    // Asks run upwards from level 1, bids downwards, with the divider's gaps between them.
    for (int level = 1; level < QxStockGearMarket::kLevels; ++level) {
        // Each pass compares a level with the next one, which is why the loop stops short of
        // kLevels.
        EXPECT_LT(QxStockGearMarket::rowRect(true, level + 1).top(),
                  QxStockGearMarket::rowRect(true, level).top());
        EXPECT_GT(QxStockGearMarket::rowRect(false, level + 1).top(),
                  QxStockGearMarket::rowRect(false, level).top());
    }
    const QRectF ask5 = QxStockGearMarket::rowRect(true, 5);
    const QRectF ask1 = QxStockGearMarket::rowRect(true, 1);
    const QRectF bid1 = QxStockGearMarket::rowRect(false, 1);
    const QRectF bid5 = QxStockGearMarket::rowRect(false, 5);
    // Between the best ask and the best bid lie a gap, a divider of 1 px and another gap.
    EXPECT_DOUBLE_EQ(bid1.top() - ask1.bottom(), 2 * QxStockGearMarket::kGap + 1);
    // The free space below the top line is split equally.
    EXPECT_DOUBLE_EQ(ask5.top() - 1, QxStockGearMarket::kHeight - bid5.bottom());
    // The top line takes the first pixel, and the uppermost row must not run over it.
    EXPECT_GE(ask5.top(), 1);
}

TEST(QxStockGearMarketTest, PaintsPricesAgainstThePreviousClose)
{
    for (bool dark : { true, false }) {
        widgetstest::useTheme(dark);
        QxStockGearMarket book;
        EXPECT_EQ(book.size(), QSize(320, 270));
        // Asks above the close (red), bids below it (green).
        book.setBook({ 100, 200, 300, 400, 500 }, { 9.9, 9.8, 9.7, 9.6, 9.5 }, 10.0, 2,
                     { 100, 200, 300, 400, 500 }, { 10.1, 10.2, 10.3, 10.4, 10.5 });
        const QImage image = widgetstest::render(&book);
        // Levels 5 and 1 are the outer rows of a side, so their union covers the levels between
        // them as well.
        const QRect asks = QxStockGearMarket::rowRect(true, 5)
                               .united(QxStockGearMarket::rowRect(true, 1))
                               .toAlignedRect();
        const QRect bids = QxStockGearMarket::rowRect(false, 1)
                               .united(QxStockGearMarket::rowRect(false, 5))
                               .toAlignedRect();
        // Each colour must appear on its own side and be absent from the other. Presence alone
        // would also hold if a side mixed the two.
        EXPECT_GT(widgetstest::countColor(image, kRed, asks, 40), 20) << dark;
        EXPECT_EQ(widgetstest::countColor(image, kRed, bids, 10), 0) << dark;
        EXPECT_GT(widgetstest::countColor(image, kGreen, bids, 40), 20) << dark;
        EXPECT_EQ(widgetstest::countColor(image, kGreen, asks, 10), 0) << dark;

        // No quote yet: nothing red or green.
        book.setBook({ 0 }, { 0 }, 0, 2, { 0 }, { 0 });
        const QImage empty = widgetstest::render(&book);
        EXPECT_EQ(widgetstest::countColor(empty, kRed, {}, 10), 0) << dark;
        EXPECT_EQ(widgetstest::countColor(empty, kGreen, {}, 10), 0) << dark;
    }
}
