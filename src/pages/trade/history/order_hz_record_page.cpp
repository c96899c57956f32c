/*
 * Draws the summary rows held by the page's logic as a nine-column table. The table keeps no rows
 * of its own: it is given two callbacks, one for the row count and one for a cell, and both read
 * the logic's state when called. Each update of the logic reloads the table through the binding
 * made at the end of the constructor.
 */
#include "pages/trade/history/order_hz_record_page.h"

#include <QVBoxLayout>

#include "pages/trade/history/history_format.h"
#include "pages/trade/history/history_table.h"
#include "utils/common/app_tool.h"

OrderHzRecordPage::OrderHzRecordPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OrderHzRecordPage"));
    OrderHzRecordLogic *logic = m_logic.get();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const QList<HistoryColumn> columns {
        { QStringLiteral("名称"), Qt::AlignLeft, 3 },
        { QStringLiteral("代码"), Qt::AlignLeft, 3 },
        { QStringLiteral("币种2"), Qt::AlignLeft, 2 },
        { QStringLiteral("方向"), Qt::AlignHCenter, 2 },
        { QStringLiteral("成交均价"), Qt::AlignRight, 3 },
        { QStringLiteral("成交数量"), Qt::AlignRight, 3 },
        { QStringLiteral("成交金额"), Qt::AlignRight, 3 },
        { QStringLiteral("盈亏"), Qt::AlignRight, 3 },
        { QStringLiteral("成交日期"), Qt::AlignRight, 3 },
    };
    // The column order here and the case numbers below must change together, since a cell is
    // chosen by its column position alone.
    m_table = new HistoryTable(
        columns, [logic] { return int(logic->state().hzList.size()); },
        [logic](int row, int col) -> HistoryCell {
            const StockHzInfoModel &h = logic->state().hzList.at(row);
            switch (col) {
            case 0:
                return { h.name, {} };
            case 1:
                return { h.code, {} };
            case 2:
                return { h.cny, {} };
            case 3:
                return { h.tradeTypeName, {} };
            case 4:
                // The number of decimals depends on the instrument, through its inner code;
                // quantity uses 0 and money 2.
                return { historyfmt::summaryNumber(h.price, getFixed(h.innerCode)),
                         QColor(historyfmt::kRise) };
            case 5:
                return { historyfmt::summaryNumber(h.num, 0), {} };
            case 6:
                return { historyfmt::summaryNumber(h.money, 2), {} };
            case 7: {
                // The dash text is returned before the number is parsed, so a missing profit gets
                // neither a sign nor a profit colour.
                const QString text = historyfmt::summaryNumber(h.yk, 2);
                if (text == QStringLiteral("--"))
                    return { text, {} };
                const double value = h.yk.trimmed().toDouble();
                // A plus is put before gains here: a value of 12.5 gets one, while zero and losses
                // keep the formatted text unchanged.
                return { (value > 0 ? QStringLiteral("+") : QString()) + text,
                         historyfmt::profitColor(value) };
            }
            // Column 8, the deal date, lands here.
            default:
                return { h.date, {} };
            }
        },
        this);
    m_table->setObjectName(QStringLiteral("hzTable"));
    column->addWidget(m_table);
    logic->bind(QString(), this, [this] { m_table->reload(); });
    m_table->reload();
}
