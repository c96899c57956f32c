/*
 * Lays out the search bar above the result table and connects both to the controller, which holds
 * the search values and rows. The bar edits the controller's text fields directly, and the table
 * reads its rows through callbacks, so redraw only has to renew the date text and reload the
 * table. A tapped link goes the other way: the controller fetches the contract, and detailLoaded
 * opens the dialog.
 */
#include "pages/trade/option/option_history_page.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/clock.h"
#include "pages/trade/option/option_pop_detail_page.h"
#include "pages/trade/option/option_search_bar.h"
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

    // Made before the search bar, which receives it among its constructor arguments.
    m_dateBox = new QPushButton;
    m_dateBox->setObjectName(QStringLiteral("optionHistoryDateBox"));
    m_dateBox->setFixedSize(195, 26);
    connect(m_dateBox, &QPushButton::clicked, this, [this] { showDataRangeDialog(); });
    m_bar = new OptionSearchBar(
        { "optionHistory", &s.nameTextController, &s.bdController, "交易日范围", m_dateBox,
          [logic] { logic->queryHistoryOptionList(); }, [logic] { logic->resetCondition(); } },
        this);
    column->addWidget(m_bar);

    // The table gets no copy of the rows: the callbacks read the controller's list at each call,
    // so a new query result shows after a reload.
    m_table = new OptionTable(
        optionfmt::historyColumns(), [logic] { return int(logic->state().historyList.size()); },
        [logic](int r, int c) {
            const QList<TradeOptionModel> &list = logic->state().historyList;
            // A row index past the end of the present list gives an empty cell instead of reading
            // outside it.
            return r < list.size() ? optionfmt::historyCell(list.at(r), c) : QString();
        },
        this);
    m_table->setObjectName(QStringLiteral("optionHistoryTable"));
    column->addWidget(m_table, 1);
    connect(m_table, &OptionTable::linkTapped, logic, [logic](int r) {
        const QList<TradeOptionModel> &list = logic->state().historyList;
        // The row is checked against the list as it is now, since a query may have replaced it
        // after the table was drawn.
        if (r >= 0 && r < list.size())
            logic->optionDetail(list.at(r).id);
    });
    connect(logic, &OptionHistoryLogic::detailLoaded, this,
            [](const TradeOptionModel &model, int detailType) {
                // The status comes from the freshly fetched model, not from the list row. The
                // detail type sent by the controller is 1, which leaves out the exercisable price
                // row.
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
    // Must match the format in which the controller writes its dates, or the picker would start
    // with invalid ones.
    options.start = QDate::fromString(s.startDate, QStringLiteral("yyyy-MM-dd"));
    options.end = QDate::fromString(s.endDate, QStringLiteral("yyyy-MM-dd"));
    options.locale = QLocale();
    // The same rule that updateTime checks, so the picker and the controller agree on the longest
    // range.
    options.rule = { OptionHistoryLogic::kMaxSpanDays, true };
    options.cancelText = tr_("取消");
    options.confirmText = tr_("确定");
    // The picker's callback may run after the page and its controller are gone; the choice is then
    // dropped.
    QPointer<OptionHistoryLogic> logic(m_logic.get());
    return DateRangePicker::show(options, [logic](const QDate &start, const QDate &end) {
        if (logic)
            logic->updateTime(start, end);
    });
}

void OptionHistoryPage::redraw()
{
    const OptionHistoryState &s = m_logic->state();
    // Shows for example "2024-03-04 - 2024-03-10"; the prompt appears only while no start date is
    // set.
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
    redraw();
}
