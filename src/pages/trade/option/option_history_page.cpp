#include "pages/trade/option/option_history_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/clock.h"
#include "pages/trade/option/option_pop_detail_page.h"
#include "pages/trade/option/option_search_field.h"
#include "pages/trade/option/option_table.h"
#include "utils/translation/translate.h"
#include "widgets/date_range_picker.h"
#include "widgets/widget_refresh.h"

OptionHistoryPage::OptionHistoryPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OptionHistoryPage"));
    OptionHistoryLogic *logic = m_logic.get();
    OptionHistoryState &s = logic->state();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 0);
    column->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setFixedHeight(60);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    m_contract = new OptionSearchField("合约编号", "请输入合约编号", s.nameTextController, bar);
    m_contract->setObjectName(QStringLiteral("optionHistoryContractNo"));
    row->addWidget(m_contract);
    m_code = new OptionSearchField("名称/代码", "请输入名称/代码", s.bdController, bar);
    m_code->setObjectName(QStringLiteral("optionHistoryCodeOrName"));
    row->addWidget(m_code);
    m_rangeLabel = new QLabel(bar);
    m_rangeLabel->setTextFormat(Qt::PlainText);
    row->addWidget(m_rangeLabel);
    m_dateBox = new QPushButton(bar);
    m_dateBox->setObjectName(QStringLiteral("optionHistoryDateBox"));
    m_dateBox->setFixedSize(195, 26);
    connect(m_dateBox, &QPushButton::clicked, this, [this] { showDataRangeDialog(); });
    row->addWidget(m_dateBox);
    m_query = new QPushButton(bar);
    m_query->setObjectName(QStringLiteral("optionHistoryQuery"));
    connect(m_query, &QPushButton::clicked, logic, [logic] { logic->queryHistoryOptionList(); });
    row->addWidget(m_query);
    m_reset = new QPushButton(bar);
    m_reset->setObjectName(QStringLiteral("optionHistoryReset"));
    connect(m_reset, &QPushButton::clicked, logic, [logic] { logic->resetCondition(); });
    row->addWidget(m_reset);
    row->addStretch(1);
    column->addWidget(bar);

    m_table = new OptionTable(
        optionfmt::historyColumns(), [logic] { return int(logic->state().historyList.size()); },
        [logic](int r, int c) {
            const QList<TradeOptionModel> &list = logic->state().historyList;
            return r < list.size() ? optionfmt::historyCell(list.at(r), c) : QString();
        },
        this);
    m_table->setObjectName(QStringLiteral("optionHistoryTable"));
    column->addWidget(m_table, 1);
    connect(m_table, &OptionTable::linkTapped, logic, [logic](int r) {
        const QList<TradeOptionModel> &list = logic->state().historyList;
        if (r >= 0 && r < list.size())
            logic->optionDetail(list.at(r).id);
    });
    connect(logic, &OptionHistoryLogic::detailLoaded, this,
            [](const TradeOptionModel &model, int detailType) {
                OptionPopDetailPage::open(model, model.status, detailType);
            });

    logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
    redraw();
}

DateRangePicker *OptionHistoryPage::showDataRangeDialog()
{
    const OptionHistoryState &s = m_logic->state();
    const QDate today = kit::Clock::now().date();
    DateRangePicker::Options options;
    options.firstDay = OptionHistoryLogic::firstSelectableDay(today);
    options.lastDay = today;
    options.start = QDate::fromString(s.startDate, QStringLiteral("yyyy-MM-dd"));
    options.end = QDate::fromString(s.endDate, QStringLiteral("yyyy-MM-dd"));
    options.locale = QLocale();
    options.rule = { OptionHistoryLogic::kMaxSpanDays, true };
    options.cancelText = tr_("取消");
    options.confirmText = tr_("确定");
    QPointer<OptionHistoryLogic> logic(m_logic.get());
    return DateRangePicker::show(options, [logic](const QDate &start, const QDate &end) {
        if (logic)
            logic->updateTime(start, end);
    });
}

void OptionHistoryPage::redraw()
{
    const OptionHistoryState &s = m_logic->state();
    m_dateBox->setText(s.startDate.isEmpty() ? tr_("请选择日期")
                                             : s.startDate + QStringLiteral(" - ") + s.endDate);
    m_table->reload();
}

void OptionHistoryPage::applyTheme()
{
    const QxColorConfig colors;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors.color01);
    pal.setColor(QPalette::WindowText, colors.color33);
    setPalette(pal);
    m_rangeLabel->setText(tr_("交易日范围"));
    m_query->setText(tr_("查询"));
    m_reset->setText(tr_("重置"));
    redraw();
}
