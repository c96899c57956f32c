/*
 * Checks the two functions behind watch-list sorting on a bare OptionalState, with no page, table
 * or server. sortColumnName turns a tapped column title into the next value of sortRule, and
 * sortByRule then reorders the row lists in place by that value. Rules 3 to 30 come in pairs, an
 * odd descending rule followed by its ascending one, while 0 and 1 order by code. Rows are shared
 * pointers, so a test can fill a row before or after listing it and then compare the inner codes
 * for order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pages/optional/optional_sort.h"
#include "pages/optional/optional_state.h"

namespace {

// The inner code doubles as the row's label in the expected orders. Callers write the sorted value
// through the returned pointer.
OptionalRow row(const QString &innerCode)
{
    auto s = std::make_shared<StockInfo>();
    s->innerCode = innerCode;
    return s;
}

QStringList sortedCodes(const QList<OptionalRow> &rows)
{
    QStringList out;
    for (const OptionalRow &r : rows)
        out << r->innerCode;
    return out;
}

struct TapCase
{
    int before;
    const char *key;
    int after;
};

} // namespace

TEST(OptionalSortTest, HeaderTapsMoveTheRuleThroughItsColumnsCycle)
{
    // A column's own tap runs descending, ascending, back to 0, as in 3 → 4 → 0. A tap under
    // another column's rule starts afresh with the new pair: 8 → 3 and 5 → 7. The code, name,
    // number, market, time and unknown titles share the cycle 0 → 1 → 2 → 0.
    const TapCase cases[] = {
        { 0, "最新价", 3 }, { 3, "最新价", 4 },   { 4, "最新价", 0 },    { 8, "最新价", 3 },
        { 0, "代码", 1 },   { 1, "代码", 2 },     { 2, "代码", 0 },      { 0, "名称", 1 },
        { 1, "序号", 2 },   { 2, "交易市场", 0 }, { 0, "更新时间", 1 },  { 0, "无此列", 1 },
        { 0, "涨跌", 5 },   { 5, "涨跌幅", 7 },   { 0, "买价", 9 },      { 0, "买量", 11 },
        { 0, "卖价", 13 },  { 0, "卖量", 15 },    { 0, "总成交量", 17 }, { 0, "昨收", 19 },
        { 0, "开盘", 21 },  { 0, "最高", 23 },    { 0, "最低", 25 },     { 0, "涨停", 27 },
        { 28, "涨停", 0 },  { 0, "跌停", 29 },    { 29, "跌停", 30 },
    };
    for (const TapCase &c : cases) {
        OptionalState state;
        state.sortRule = c.before;
        sortColumnName(state, QString::fromUtf8(c.key));
        EXPECT_EQ(state.sortRule, c.after) << c.key << " from " << c.before;
    }
}

// Three rows whose values differ per column: each rule pair puts them in its own order.
TEST(OptionalSortTest, EveryRuleSortsBothListsByItsValue)
{
    // None of the lambdas captures anything, so each converts to a plain function pointer.
    struct Setter
    {
        int rule; // the descending rule of the pair
        void (*set)(StockInfo &, double);
    };
    const Setter setters[] = {
        { 3, [](StockInfo &s, double v) { s.lastPrice = v; } },
        { 5, [](StockInfo &s, double v) { s.riseNum = v; } },
        { 7, [](StockInfo &s, double v) { s.risePercent = v; } },
        { 9,
          [](StockInfo &s, double v) {
              // The second level is the same 1000 in each row, so a sort reading it instead of the
              // first would see three equal rows.
              s.bidPrices = { v, 1000 };
          } },
        { 11,
          [](StockInfo &s, double v) {
              s.bidQtys = { qint64(v), 1000 };
          } },
        { 13, [](StockInfo &s, double v) { s.askPrices = { v }; } },
        { 15, [](StockInfo &s, double v) { s.askQtys = { qint64(v) }; } },
        { 17, [](StockInfo &s, double v) { s.totalQty = v; } },
        { 19, [](StockInfo &s, double v) { s.preClosingPrice = v; } },
        { 21, [](StockInfo &s, double v) { s.openingPrice = v; } },
        { 23, [](StockInfo &s, double v) { s.highPrice = v; } },
        { 25, [](StockInfo &s, double v) { s.lowPrice = v; } },
        { 27, [](StockInfo &s, double v) { s.limitUpPrice = v; } },
        { 29, [](StockInfo &s, double v) { s.limitDownPrice = v; } },
    };
    for (const Setter &setter : setters) {
        OptionalState state;
        const OptionalRow a = row("A"), b = row("B"), c = row("C");
        // With A = 20, B = -5 and C = 300, descending gives C, A, B and ascending gives B, A, C.
        // Neither is the starting order A, B, C, so a sort that does nothing fails.
        setter.set(*a, 20);
        setter.set(*b, -5);
        setter.set(*c, 300);
        state.stockAllListMaps = { a, b, c };
        state.stockList = { b, a };
        state.sortRule = setter.rule;
        sortByRule(state);
        EXPECT_EQ(sortedCodes(state.stockAllListMaps), QStringList({ "C", "A", "B" })) << setter.rule;
        EXPECT_EQ(sortedCodes(state.stockList), QStringList({ "A", "B" })) << setter.rule;
        // The ascending pass starts from the descending result, so both lists have to turn round.
        state.sortRule = setter.rule + 1;
        sortByRule(state);
        EXPECT_EQ(sortedCodes(state.stockAllListMaps), QStringList({ "B", "A", "C" })) << setter.rule;
        EXPECT_EQ(sortedCodes(state.stockList), QStringList({ "B", "A" })) << setter.rule;
    }
}

TEST(OptionalSortTest, CodeRulesCompareCodeUnitsAndLeaveTheMarketListsAlone)
{
    OptionalState state;
    // By code units "B" (0x42) comes before "a" (0x61) and digits before both.
    const OptionalRow lower = row("aapl_x"), upper = row("BABA_XNYS"), digits = row("00700_XHKG");
    state.stockAllListMaps = { lower, upper, digits };
    // The same mixed order goes into the Hong Kong list, which must come out as it went in.
    state.stockHKListMaps = { lower, upper, digits };
    state.stockList = { lower, digits };
    sortByRule(state);
    EXPECT_EQ(sortedCodes(state.stockAllListMaps),
              QStringList({ "00700_XHKG", "BABA_XNYS", "aapl_x" }));
    EXPECT_EQ(sortedCodes(state.stockList), QStringList({ "00700_XHKG", "aapl_x" }));
    EXPECT_EQ(sortedCodes(state.stockHKListMaps), QStringList({ "aapl_x", "BABA_XNYS", "00700_XHKG" }));
    state.sortRule = 1;
    sortByRule(state);
    EXPECT_EQ(sortedCodes(state.stockAllListMaps),
              QStringList({ "aapl_x", "BABA_XNYS", "00700_XHKG" }));
}

TEST(OptionalSortTest, EmptyLevelsAndAnAbsentVolumeSortAsZero)
{
    OptionalState state;
    // The neighbours hold -1 and 1, so a row without a value must land between them. Placing
    // missing values first or last would fail one of the two rules.
    const OptionalRow none = row("N"), below = row("B"), above = row("A");
    none->bidPrices.clear();
    none->totalQty.reset();
    below->bidPrices = { -1 };
    below->totalQty = -1;
    above->bidPrices = { 1 };
    above->totalQty = 1;
    state.stockAllListMaps = { above, none, below };
    state.sortRule = 10;
    sortByRule(state);
    EXPECT_EQ(sortedCodes(state.stockAllListMaps), QStringList({ "B", "N", "A" }));
    state.sortRule = 17;
    sortByRule(state);
    EXPECT_EQ(sortedCodes(state.stockAllListMaps), QStringList({ "A", "N", "B" }));
}

TEST(OptionalSortTest, ARuleOutsideTheTableSortsNothing)
{
    // The last pair is 29 and 30, so 31 is the first value past it. C, A, B is in neither code
    // order, which shows up a fallback to sorting by code.
    for (int rule : { -1, 31, 99 }) {
        OptionalState state;
        state.stockAllListMaps = { row("C"), row("A"), row("B") };
        state.stockList = { row("Z"), row("Y") };
        state.sortRule = rule;
        sortByRule(state);
        EXPECT_EQ(sortedCodes(state.stockAllListMaps), QStringList({ "C", "A", "B" })) << rule;
        EXPECT_EQ(sortedCodes(state.stockList), QStringList({ "Z", "Y" })) << rule;
    }
}

// A pushed quote can carry NaN; the rows still come out ordered with NaN read as 0.
TEST(OptionalSortTest, RowsWithNanSortAsZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int rule : { 3, 4 }) {
        OptionalState state;
        for (int i = 0; i < 200; ++i) {
            const OptionalRow r = row(QString::number(i));
            // Every third row is NaN and the others run from -50 to 50 (row 1 gives 37 - 50 =
            // -13), so the NaN rows belong in the middle. Comparisons with NaN are false both
            // ways, which would break the ordering std::sort relies on.
            r->lastPrice = i % 3 == 0 ? nan : double((i * 37) % 101) - 50;
            state.stockAllListMaps.append(r);
        }
        state.stockList = state.stockAllListMaps;
        state.sortRule = rule;
        sortByRule(state);
        ASSERT_EQ(state.stockAllListMaps.size(), 200);
        // Neighbours are compared with equality allowed, because the NaN rows tie with each other.
        for (int i = 1; i < 200; ++i) {
            auto key = [](const OptionalRow &r) {
                return std::isnan(r->lastPrice) ? 0.0 : r->lastPrice;
            };
            const double prev = key(state.stockAllListMaps.at(i - 1));
            const double cur = key(state.stockAllListMaps.at(i));
            EXPECT_TRUE(rule == 3 ? prev >= cur : prev <= cur) << rule << " at " << i;
        }
    }
}
