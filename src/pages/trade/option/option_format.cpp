/*
 * Supplies the column lists and cell texts for the tables of current and ended option contracts. A
 * table takes its columns from one of the two lists and asks the matching cell function for each
 * position, so list order and case numbers form a pair. Money cells pass through amount(), which
 * settles the dashes and the unit in one place.
 */
#include "pages/trade/option/option_format.h"

#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"

namespace optionfmt {

const QList<Column> &currentColumns()
{
    // Built once, on the first call, and then shared by reference. The live price must stay at
    // position 9, as kPriceColumn names it by number; a column put before it shifts both that
    // constant and the cases of currentCell().
    static const QList<Column> columns {
        { "合约编号", 80, true },  { "方向", 60 },           { "结构", 60 },
        { "交易账户币种", 100 },  { "标的名称", 100 },
        { "标的代码", 80 },        { "名义本金", 160 },       { "可行权名义本金", 160 },
        { "期初价", 140 },         { "现价2", 100 },          { "交易日", 100 },
        { "期限", 60 },            { "可行权日", 100 },       { "到期日", 100 },
        { "状态", 80 },            { "盈亏", 160 },           { "操作", 120, false, true },
    };
    return columns;
}

const QList<Column> &historyColumns()
{
    static const QList<Column> columns {
        { "合约编号", 80, true }, { "方向", 60 },     { "结构", 60 },
        { "交易账户币种", 100 },  { "标的名称", 100 },
        { "标的代码", 80 },       { "名义本金", 160 }, { "期初价", 140 },
        { "最终价", 140 },        { "交易日", 100 },   { "期限", 60 },
        { "可行权日", 100 },      { "最终日期", 100 }, { "结算金额", 160 },
        { "状态", 80 },           { "操作", 80, false, true },
    };
    return columns;
}

// Formats first and adds the unit last, so a value that can't be formatted shows bare dashes with
// no unit after them. A text of 1,000 with the unit CNY becomes "1,000 CNY".
QString amount(const QVariant &value, int decimals, const QString &unit)
{
    const std::optional<QString> text = AppTool::tryFormatMoney(value, decimals);
    if (!text || *text == QLatin1String("--"))
        return QStringLiteral("--");
    return unit.isEmpty() ? *text : *text + QLatin1Char(' ') + unit;
}

QString amountOrDashes(const QString &value, int decimals, const QString &unit)
{
    // Empty text is caught here, before the formatter sees it.
    return value.isEmpty() ? QStringLiteral("--") : amount(value, decimals, unit);
}

// Case numbers follow currentColumns(); a column outside 0 to 16 gives an empty text.
QString currentCell(const TradeOptionModel &m, int column)
{
    switch (column) {
    case 0: return m.contractNo;
    case 1: return m.buySelldirection;
    case 2: return m.structStr;
    case 3: return m.accountCurrency;
    case 4: return m.commodity;
    case 5: return m.code;
    case 6: return amount(m.principal, 0, m.principalCny);
    case 7: return amountOrDashes(m.canNominalPrincipal, 0, m.principalCny);
    case 8: return amount(m.openPrice, 4, m.cny);
    case 9: return amount(m.price, 2, m.cny);
    case 10: return m.tradeDate;
    case 11: return m.timeLimit;
    case 12: return m.canNominalDate;
    case 13: return m.dueDate;
    case 14: return m.statusStr;
    // Contracts with status 1 or 6 show dashes whatever ykmoney holds; the others show it with 2
    // decimals and no unit.
    case 15: return m.status == 1 || m.status == 6 ? QStringLiteral("--") : amount(m.ykmoney, 2);
    case 16: return tr_("详情");
    default: return QString();
    }
}

// Numbered after historyColumns(), which has no exercisable principal. From the opening price on,
// the cases therefore differ from those of currentCell(): that price is 7 here and 8 there.
QString historyCell(const TradeOptionModel &m, int column)
{
    switch (column) {
    case 0: return m.contractNo;
    case 1: return m.buySelldirection;
    case 2: return m.structStr;
    case 3: return m.accountCurrency;
    case 4: return m.commodity;
    case 5: return m.code;
    case 6: return amount(m.principal, 0, m.principalCny);
    case 7: return amount(m.openPrice, 4, m.cny);
    case 8: return amountOrDashes(m.lastPrice, 4, m.cny);
    case 9: return m.tradeDate;
    case 10: return m.timeLimit;
    case 11: return m.canNominalDate;
    case 12: return m.dueDate;
    case 13: return amount(m.settleMoney, 2);
    case 14: return m.statusStr;
    case 15: return tr_("详情");
    default: return QString();
    }
}

} // namespace optionfmt
