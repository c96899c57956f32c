/*
 * Shows the lending pool as a note, a refresh button and a table that reads its rows straight from
 * the logic's state. Taps on the table go to the logic, which changes the state and calls
 * update(); the binding then runs redraw(). Texts and colours that depend on language or theme are
 * set in applyTheme().
 */
#include "pages/trade/pool/trade_pool_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "pages/trade/history/history_table.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"
#include "widgets/qx_icon_button.h"
#include "widgets/widget_refresh.h"

namespace {
// The order must match the `columns` list in the constructor, since these values serve as column
// indexes for the cells, the header tap and the sort image. Dates has no case of its own and falls
// to the default.
enum PoolColumn { Name, Code, Currency, Total, Available, Dates };

// Built anew on each call so that the title follows the current language; applyTheme() hands the
// button a fresh one.
BtnInfo refreshInfo()
{
    BtnInfo info;
    info.title = tr_("刷新");
    info.image = QStringLiteral("assets/images/list_icon_refresh.png");
    info.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
    return info;
}
} // namespace

TradePoolPage::TradePoolPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TradePoolPage"));
    TradePoolLogic *logic = m_logic.get();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("poolNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setContentsMargins(14, 4, 14, 4);
    column->addWidget(m_note);

    auto *tools = new QHBoxLayout;
    tools->setContentsMargins(14, 0, 14, 0);
    tools->addStretch(1);
    m_refresh = new QxIconButton(refreshInfo(), [logic] { logic->getPoolList(); }, this);
    m_refresh->setObjectName(QStringLiteral("poolRefresh"));
    tools->addWidget(m_refresh);
    column->addLayout(tools);

    const QList<HistoryColumn> columns {
        { QStringLiteral("名称"), Qt::AlignLeft, 2 },
        { QStringLiteral("代码"), Qt::AlignLeft, 2 },
        { QStringLiteral("币种2"), Qt::AlignLeft, 2 },
        { QStringLiteral("融券总数"), Qt::AlignLeft, 2 },
        { QStringLiteral("当前可用"), Qt::AlignLeft, 2 },
        { QStringLiteral("有效日期"), Qt::AlignCenter, 4 },
    };
    // The table asks for the row count and the cells through these callbacks and the page keeps no
    // copy of the rows, so reload() is enough after a change.
    m_table = new HistoryTable(
        columns, [logic] { return int(logic->state().poolList.size()); },
        [logic](int row, int col) -> HistoryCell {
            const TradePoolList &r = logic->state().poolList.at(row);
            switch (col) {
            case Name:
                return { r.stockname, {} };
            case Code:
                return { r.stockcode, {} };
            case Currency:
                return { r.currency, {} };
            case Total:
                return { AppTool::formatMoney(r.totalCredit), {} };
            case Available:
                // A negative availability is shown as zero: -300 becomes 0 before it is formatted.
                return { AppTool::formatMoney(qMax<qint64>(r.availableCredit, 0)), {} };
            default:
                return { r.startdate + QStringLiteral(" ~ ") + r.enddate, {} };
            }
        },
        this);
    m_table->setObjectName(QStringLiteral("poolTable"));
    // An unmarked row gets an invalid QColor, meaning no colour of its own.
    m_table->setRowBackground([logic](int row) {
        return logic->state().poolList.at(row).isSelected ? QxColorConfig().color14 : QColor();
    });
    connect(m_table, &HistoryTable::headerTapped, this, [logic](int col) {
        if (col == Code)
            logic->sortCode();
    });
    connect(m_table, &HistoryTable::rowTapped, this,
            [logic](int row) { logic->onPoolClick(row); });
    column->addWidget(m_table, 1);

    // Bound only after m_table exists, because redraw() uses it unchecked.
    logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
    redraw();
}

void TradePoolPage::redraw()
{
    m_table->setHeaderImage(Code, m_logic->getCodeSortImage());
    m_table->reload();
}

void TradePoolPage::applyTheme()
{
    // The Chinese text ends with "。", the key does not.
    m_note->setText(tr_("以下券池为融券可卖量，不包含自己融资持仓的可卖出数量"));
    QPalette pal = m_note->palette();
    pal.setColor(QPalette::WindowText, QColor(0xFFCD961B));
    m_note->setPalette(pal);
    m_refresh->setInfo(refreshInfo());
    // A plain child widget does not paint its Window colour unless this is on.
    setAutoFillBackground(true);
    QPalette own = palette();
    own.setColor(QPalette::Window, QxColorConfig().color01);
    setPalette(own);
}
