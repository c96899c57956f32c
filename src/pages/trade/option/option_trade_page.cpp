#include "pages/trade/option/option_trade_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "pages/main/main_logic.h"
#include "pages/trade/option/option_pop_detail_page.h"
#include "pages/trade/option/option_search_field.h"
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

    auto *bar = new QWidget(this);
    bar->setFixedHeight(60);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    m_contract = new OptionSearchField("合约编号", "请输入合约编号", s.contractNoController, bar);
    m_contract->setObjectName(QStringLiteral("optionContractNo"));
    row->addWidget(m_contract);
    m_code = new OptionSearchField("名称/代码", "请输入名称/代码", s.codeOrNameController, bar);
    m_code->setObjectName(QStringLiteral("optionCodeOrName"));
    row->addWidget(m_code);
    m_statusLabel = new QLabel(bar);
    m_statusLabel->setTextFormat(Qt::PlainText);
    row->addWidget(m_statusLabel);
    m_status = new QPushButton(bar);
    m_status->setObjectName(QStringLiteral("optionStatus"));
    m_status->setFixedSize(150, 26);
    row->addWidget(m_status);
    logic->statusKey = m_status;
    connect(m_status, &QPushButton::clicked, logic, [logic] { logic->selectStatusType(); });
    m_query = new QPushButton(bar);
    m_query->setObjectName(QStringLiteral("optionQuery"));
    connect(m_query, &QPushButton::clicked, logic, [logic] { logic->getList(); });
    row->addWidget(m_query);
    m_reset = new QPushButton(bar);
    m_reset->setObjectName(QStringLiteral("optionReset"));
    connect(m_reset, &QPushButton::clicked, logic, [logic] { logic->resetCondition(); });
    row->addWidget(m_reset);
    row->addStretch(1);
    column->addWidget(bar);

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
    redrawRows();
}

const QList<TradeOptionModel> *OptionTradePage::rows() const
{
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
    bool sameRows = loads == m_shownLoads && now.size() == m_shown.size();
    m_shownLoads = loads;
    QList<int> changed;
    for (int i = 0; sameRows && i < now.size(); ++i) {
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
    m_statusLabel->setText(tr_("状态"));
    m_query->setText(tr_("查询"));
    m_reset->setText(tr_("重置"));
    redrawSearch();
}
