/*
 * Expands a fixed table of titles, widths and alignments into fresh descriptors at each call, so a
 * caller may drop or change entries of its own list.
 */
#include "pages/market/quote_columns.h"

namespace {

struct QuoteColumn
{
    const char *title;
    int width;
    Qt::Alignment alignment;
};

constexpr Qt::Alignment L = Qt::AlignLeft;
constexpr Qt::Alignment R = Qt::AlignRight;

// The place in this array is the column number that MarketTableModel::cellText switches on, so an
// entry moved or inserted here would show other data under its title.
const QuoteColumn kColumns[QuoteColumns::kCount] = {
    { "序号", 60, Qt::AlignHCenter },
    { "代码", 70, L },
    { "名称", 112, L },
    { "最新价", 98, R },
    { "涨跌", 108, R },
    { "涨跌幅", 78, R },
    { "买价", 98, R },
    { "买量", 80, R },
    { "卖价", 98, R },
    { "卖量", 70, R },
    { "总成交量", 88, R },
    { "昨收", 98, R },
    { "开盘", 98, R },
    { "最高", 98, R },
    { "最低", 98, R },
    { "涨停", 98, R },
    { "跌停", 98, R },
    { "交易市场", 134, L },
    { "更新时间", 190, L },
};

} // namespace

QList<BtnInfo> QuoteColumns::descriptors()
{
    QList<BtnInfo> out;
    out.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        BtnInfo info;
        info.title = QString::fromUtf8(kColumns[i].title);
        info.value = i;
        info.size = QSize(kColumns[i].width, kHeight);
        info.alignment = kColumns[i].alignment | Qt::AlignVCenter;
        out << info;
    }
    return out;
}
