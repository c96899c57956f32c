/*
 * Joins the search bar, the table and their logic into one page. The rows stay in the session
 * state of MainLogic, and the table reads them through callbacks. A change of the option list runs
 * redrawRows(), which compares ids, prices and the load counter with those drawn last and reloads
 * the table, refreshes price cells or does nothing. A tapped link goes as a contract id to the
 * logic, whose answer opens the detail.
 */
#include "pages/trade/option/option_trade_page.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "pages/main/main_logic.h"
#include "pages/trade/option/option_pop_detail_page.h"
#include "pages/trade/option/option_search_bar.h"
#include "pages/trade/option/option_table.h"
#include "utils/translation/translate.h"
#include "widgets/widget_refresh.h"

OptionTradePage::OptionTradePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OptionTradePage"));
    OptionTradeLogic *logic = m_logic.get();
    m_main = kit::Registry::instance().find<MainLogic>();
    OptionTradeState &s = logic->state();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 0);
    column->setSpacing(0);

    // Made without a parent; the search bar adopts it in its constructor.
    m_status = new QPushButton;
    m_status->setObjectName(QStringLiteral("optionStatus"));
    m_status->setFixedSize(150, 26);
    // Needed before the first click: selectStatusType() does nothing without a field to open at.
    logic->statusKey = m_status;
    connect(m_status, &QPushButton::clicked, logic, [logic] { logic->selectStatusType(); });
    m_bar = new OptionSearchBar({ "option", &s.contractNoController, &s.codeOrNameController,
                                  "状态", m_status, [logic] { logic->getList(); },
                                  [logic] { logic->resetCondition(); } },
                                this);
    column->addWidget(m_bar);

    m_table = new OptionTable(
        optionfmt::currentColumns(), [this] { return rows() ? int(rows()->size()) : 0; },
        [this](int r, int c) {
            const QList<TradeOptionModel> *list = rows();
            return list && r < list->size() ? optionfmt::currentCell(list->at(r), c) : QString();
        },
        this);
    m_table->setObjectName(QStringLiteral("optionTable"));
    column->addWidget(m_table, 1);
    connect(m_table, &OptionTable::linkTapped, logic, [this](int r) {
        const QList<TradeOptionModel> *list = rows();
        // The row was drawn from an earlier reading of the list, which may have become shorter
        // since.
        if (list && r >= 0 && r < list->size())
            m_logic->optionDetail(list->at(r).id);
    });
    connect(logic, &OptionTradeLogic::detailLoaded, this,
            [](const TradeOptionModel &model, int detailType) {
                OptionPopDetailPage::open(model, model.status, detailType);
            });

    logic->bind(QString(), this, [this] { redrawSearch(); });
    if (m_main)
        m_main->bind(QStringLiteral("OptionList"), this, [this] { redrawRows(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
    // The list may have been loaded before this page was made, so it is drawn now without waiting
    // for a change.
    redrawRows();
}

const QList<TradeOptionModel> *OptionTradePage::rows() const
{
    // Points into the session's own state, so callers fetch it for each use instead of keeping it.
    // Null without a MainLogic, which shows as an empty table.
    return m_main ? &m_main->state().optionList : nullptr;
}

void OptionTradePage::redrawSearch()
{
    const OptionTradeState &s = m_logic->state();
    m_status->setText(tr_(s.statusList.value(s.statusIndex)));
}

void OptionTradePage::redrawRows()
{
    const QList<TradeOptionModel> *list = rows();
    QList<QPair<qint64, double>> now;
    if (list) {
        now.reserve(list->size());
        for (const TradeOptionModel &m : *list)
            now.append({ m.id, m.price });
    }
    const quint64 loads = m_main ? m_main->state().optionListLoads : 0;
    // The counter matters even when ids and prices agree: a new load can bring other values in the
    // remaining columns, which a price refresh would not show.
    bool sameRows = loads == m_shownLoads && now.size() == m_shown.size();
    m_shownLoads = loads;
    QList<int> changed;
    for (int i = 0; sameRows && i < now.size(); ++i) {
        // With (7, 1.5), (9, 2.0) drawn and (7, 1.5), (9, 2.1) now, only row 1 is refreshed. A
        // different id at a position ends the loop and reloads the whole table.
        if (now.at(i).first != m_shown.at(i).first)
            sameRows = false;
        else if (now.at(i).second != m_shown.at(i).second)
            changed.append(i);
    }
    m_shown = now;
    if (!sameRows)
        m_table->reload();
    else if (!changed.isEmpty())
        m_table->refreshCells(changed, optionfmt::kPriceColumn);
}

void OptionTradePage::applyTheme()
{
    const QxColorConfig colors;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors.color01);
    pal.setColor(QPalette::WindowText, colors.color33);
    setPalette(pal);
    // The status text is a translated one, so it is set again here along with the colours.
    redrawSearch();
}
