#include "pages/optional/optional_sort.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "pages/optional/optional_state.h"

namespace {

// Column keys with a pair of their own, in rule order: "最新价" has rules 3 and 4, and so on.
// "代码" and every other key take rules 1 and 2.
const char *const kPairedKeys[] = { "最新价",   "涨跌", "涨跌幅", "买价", "买量", "卖价", "卖量",
                                    "总成交量", "昨收", "开盘",   "最高", "最低", "涨停", "跌停" };

template <class T> double firstOf(const QList<T> &list)
{
    return list.isEmpty() ? 0.0 : double(list.first());
}

// A number a quote can leave NaN counts as 0, so that the keys form a total order.
double keyOf(double value) { return std::isnan(value) ? 0.0 : value; }

// The numeric value rule pair `pair` (1 for rules 3 and 4, ..., 14 for 29 and 30) compares.
double numericValue(const StockInfo &s, int pair)
{
    switch (pair) {
    case 1:
        return s.lastPrice;
    case 2:
        return s.riseNum;
    case 3:
        return s.risePercent;
    case 4:
        return firstOf(s.bidPrices);
    case 5:
        return firstOf(s.bidQtys);
    case 6:
        return firstOf(s.askPrices);
    case 7:
        return firstOf(s.askQtys);
    case 8:
        return s.totalQty.value_or(0.0);
    case 9:
        return s.preClosingPrice;
    case 10:
        return s.openingPrice;
    case 11:
        return s.highPrice;
    case 12:
        return s.lowPrice;
    case 13:
        return s.limitUpPrice;
    case 14:
        return s.limitDownPrice;
    }
    return 0.0;
}

// Sorts `rows` by a key read once per row, descending or ascending.
template <class Key, class ReadKey, class Less>
void sortByKey(QList<OptionalRow> &rows, bool descending, ReadKey readKey, Less less)
{
    std::vector<std::pair<Key, OptionalRow>> keyed;
    keyed.reserve(size_t(rows.size()));
    for (const OptionalRow &row : rows)
        keyed.emplace_back(row ? readKey(*row) : Key {}, row);
    if (descending)
        std::sort(keyed.begin(), keyed.end(),
                  [&](const auto &x, const auto &y) { return less(y.first, x.first); });
    else
        std::sort(keyed.begin(), keyed.end(),
                  [&](const auto &x, const auto &y) { return less(x.first, y.first); });
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i] = std::move(keyed[size_t(i)].second);
}

void sortRows(QList<OptionalRow> &rows, int rule)
{
    const bool descending = rule % 2 == 1;
    if (rule <= 2) {
        sortByKey<QString>(
            rows, descending, [](const StockInfo &s) { return s.innerCode; },
            [](const QString &a, const QString &b) { return QString::compare(a, b) < 0; });
        return;
    }
    const int pair = (rule - 1) / 2;
    sortByKey<double>(
        rows, descending, [pair](const StockInfo &s) { return keyOf(numericValue(s, pair)); },
        [](double a, double b) { return a < b; });
}

} // namespace

void sortColumnName(OptionalState &state, const QString &key)
{
    int a = 1;
    for (int i = 0; i < int(std::size(kPairedKeys)); ++i) {
        if (key == QString::fromUtf8(kPairedKeys[i])) {
            a = 3 + 2 * i;
            break;
        }
    }
    sortUpDown(state, a, a + 1);
}

void sortUpDown(OptionalState &state, int a, int b)
{
    if (state.sortRule == a)
        state.sortRule = b;
    else if (state.sortRule == b)
        state.sortRule = 0;
    else
        state.sortRule = a;
}

void sortByRule(OptionalState &state)
{
    const int rule = state.sortRule;
    if (rule < 0 || rule >= kOptionalSortRules)
        return;
    sortRows(state.stockAllListMaps, rule);
    sortRows(state.stockList, rule);
}
