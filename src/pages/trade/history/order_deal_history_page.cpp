/*
 * Shows the controller's deals in a table of ten columns. The table reads the controller's state
 * directly through two callbacks, so the page keeps no rows of its own. An update of the
 * controller reaches the screen through the bound reload().
 */
#include "pages/trade/history/order_deal_history_page.h"

#include <QVBoxLayout>

#include "pages/trade/history/history_format.h"
#include "pages/trade/history/history_table.h"
#include "utils/common/app_tool.h"

OrderDealHistoryPage::OrderDealHistoryPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OrderDealHistoryPage"));
    OrderDealHistoryLogic *logic = m_logic.get();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The deal number has a fixed width and the rest share by weight, 49 in all. In a viewport
    // 1140 wide, 980 is left, or 20 per unit: 120 for the name and 180 for the time, unless a
    // title needs more.
    const QList<HistoryColumn> columns {
        { QStringLiteral("成交编号"), Qt::AlignLeft, 0, 160 },
        { QStringLiteral("名称"), Qt::AlignLeft, 6 },
        { QStringLiteral("代码"), Qt::AlignLeft, 4 },
        { QStringLiteral("币种2"), Qt::AlignLeft, 4 },
        { QStringLiteral("方向"), Qt::AlignLeft, 2 },
        { QStringLiteral("成交价格"), Qt::AlignRight, 6 },
        { QStringLiteral("成交数量"), Qt::AlignRight, 6 },
        { QStringLiteral("手续费"), Qt::AlignRight, 6 },
        { QStringLiteral("盈亏"), Qt::AlignRight, 6 },
        { QStringLiteral("成交时间"), Qt::AlignLeft, 9 },
    };
    m_table = new HistoryTable(
        columns, [logic] { return int(logic->state().dealList.size()); },
        [logic](int row, int col) -> HistoryCell {
            // The model compares the row with the list's current size before calling, so at() gets
            // an index that exists.
            const StockOrderDealInfo &d = logic->state().dealList.at(row);
            // The case numbers follow the order of the column list above; moving a column means
            // changing both.
            switch (col) {
            case 0:
                return { QString::number(d.dealNo), {} };
            case 1:
                return { d.contractName, {} };
            case 2:
                return { d.contractNo, {} };
            case 3:
                return { d.currency, {} };
            case 4:
                return { d.tradeFlagStr, {} };
            case 5:
                // The number of decimals depends on the instrument, and the rise colour is used
                // whatever the direction of the deal.
                return { AppTool::toFixed(d.tradePrice, getFixed(d.innerCode)),
                         QColor(historyfmt::kRise) };
            case 6:
                return { AppTool::formatMoney(d.tradeNums), {} };
            case 7:
                return { AppTool::toFixed(d.sxf, 2), {} };
            case 8:
                return { historyfmt::profitText(d.yk), historyfmt::profitColor(d.yk) };
            // Column 9, the last one, lands here.
            default:
                return { d.tradeTime, {} };
            }
        },
        this);
    m_table->setObjectName(QStringLiteral("dealTable"));
    column->addWidget(m_table);
    logic->bind(QString(), this, [this] { m_table->reload(); });
    // The model starts with no rows, so deals already in the state would stay hidden until the
    // next update without this call.
    m_table->reload();
}
