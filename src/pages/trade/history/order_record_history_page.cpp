/*
 * Shows the loaded orders in a fourteen-column table that is wider than a usual page and so
 * scrolls sideways. Row count and cell texts come from callbacks that read the logic's state at
 * the moment of drawing, so the page holds no copy of the orders. When the logic updates, the
 * bound callback reloads the table and the new list appears.
 */
#include "pages/trade/history/order_record_history_page.h"

#include <QVBoxLayout>

#include "pages/trade/history/history_format.h"
#include "pages/trade/history/history_table.h"
#include "utils/common/app_tool.h"

OrderRecordHistoryPage::OrderRecordHistoryPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OrderRecordHistoryPage"));
    OrderRecordHistoryLogic *logic = m_logic.get();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Fixed widths: the header and every row scroll sideways as one table.
    const QList<HistoryColumn> columns {
        { QStringLiteral("报单编号"), Qt::AlignLeft, 0, 110 },
        { QStringLiteral("名称"), Qt::AlignLeft, 0, 130 },
        { QStringLiteral("代码"), Qt::AlignLeft, 0, 90 },
        { QStringLiteral("币种2"), Qt::AlignLeft, 0, 70 },
        { QStringLiteral("方向"), Qt::AlignLeft, 0, 70 },
        { QStringLiteral("状态"), Qt::AlignLeft, 0, 90 },
        { QStringLiteral("报单价格"), Qt::AlignRight, 0, 100 },
        { QStringLiteral("报单数量"), Qt::AlignRight, 0, 100 },
        { QStringLiteral("未成交数量"), Qt::AlignRight, 0, 100 },
        { QStringLiteral("成交数量"), Qt::AlignRight, 0, 100 },
        { QStringLiteral("委托类别"), Qt::AlignLeft, 0, 110 },
        { QStringLiteral("成交均价"), Qt::AlignRight, 0, 100 },
        { QStringLiteral("报单时间"), Qt::AlignLeft, 0, 170 },
        { QStringLiteral("最后成交时间"), Qt::AlignLeft, 0, 170 },
    };
    // The cell callback picks its field by position, so a column added or moved above needs the
    // same change in the switch. The fixed widths add up to 1510.
    m_table = new HistoryTable(
        columns, [logic] { return int(logic->state().orderList.size()); },
        [logic](int row, int col) -> HistoryCell {
            // This is a reference into the live list, good for this one call; a later load
            // replaces the list, so it must not be kept.
            const StockOrderListInfo &o = logic->state().orderList.at(row);
            // Decimals for the instrument's prices, used by the order price and, with one more
            // digit, by the average price.
            const int fixed = getFixed(o.innerCode);
            switch (col) {
            case 0:
                return { QString::number(o.orderNo), {} };
            case 1:
                return { o.contractName, {} };
            case 2:
                return { o.contractNo, {} };
            case 3:
                return { o.currency, {} };
            case 4:
                return { o.tradeFlagStr, {} };
            case 5:
                return { o.statusStr, {} };
            case 6:
                return { AppTool::toFixed(o.orderPrice, fixed), QColor(historyfmt::kRise) };
            case 7:
                return { AppTool::formatMoney(o.orderAmount), {} };
            case 8:
                // The open quantity is derived rather than read from the reply: 1000 ordered with
                // 400 dealt shows 600.
                return { AppTool::formatMoney(o.orderAmount - o.dealAmount), {} };
            case 9:
                return { AppTool::formatMoney(o.dealAmount), {} };
            case 10:
                return { o.typeStr, {} };
            case 11:
                // An average of 0 means there is no price to show, so dashes appear. Otherwise the
                // average gets one decimal more than the order price, for example 3 where the
                // instrument uses 2.
                return { o.avgPrice == 0 ? QStringLiteral("--")
                                         : AppTool::toFixed(o.avgPrice, fixed + 1),
                         {} };
            case 12:
                return { o.orderDate, {} };
            // Column 13, the last deal time, lands here.
            default:
                return { o.dModifyTime, {} };
            }
        },
        this);
    m_table->setObjectName(QStringLiteral("recordTable"));
    column->addWidget(m_table);
    // Without this binding a finished load would change the state but leave the old rows on
    // screen.
    logic->bind(QString(), this, [this] { m_table->reload(); });
    m_table->reload();
}
