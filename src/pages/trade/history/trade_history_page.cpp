/*
 * Builds the head of the history tab and the stack of three sub-pages below it, and keeps both in
 * step with the logic's state. User input goes to the logic, which changes the state and notifies;
 * redraw() then copies the state back into the widgets and builds the chosen sub-page if needed.
 * Texts that depend on the language are set again in applyTheme(), which ends in a redraw. The
 * sub-tab index 0 to 2 is shared by the titles, radios, stack and sub-page list, so their order
 * must stay the same.
 */
#include "pages/trade/history/trade_history_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/clock.h"
#include "pages/trade/history/order_deal_history_page.h"
#include "pages/trade/history/order_hz_record_page.h"
#include "pages/trade/history/order_record_history_page.h"
#include "utils/translation/translate.h"
#include "widgets/date_range_picker.h"
#include "widgets/keep_alive_page.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/widget_refresh.h"

namespace {
// These are translation keys, translated at each use; their order is that of the sub-tab index.
const char *const kTradeHistoryTitles[] = { "成交记录", "成交汇总", "委托记录" };
} // namespace

TradeHistoryPage::TradeHistoryPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TradeHistoryPage"));
    // The tab's focus holder: 查询 and the trade page's tab change put the focus here.
    setFocusPolicy(Qt::StrongFocus);
    TradeHistoryLogic *logic = m_logic.get();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("historyNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setContentsMargins(14, 0, 14, 0);
    column->addWidget(m_note);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(14, 4, 14, 4);
    row->setSpacing(8);
    for (int i = 0; i < 3; ++i) {
        auto *radio = new RadioListTileSuper(
            i, logic->state().historyListType,
            [logic](int value) { logic->changeHistoryListType(value); }, tr_(kTradeHistoryTitles[i]),
            RadioListTileSuper::Options(), this);
        radio->setObjectName(QStringLiteral("historyRadio%1").arg(i));
        m_radios.append(radio);
        row->addWidget(radio);
    }
    row->addStretch(1);
    // The label starts without text and stores its key as a property; applyTheme() reads the key
    // back and translates it, so a language change needs no list of texts.
    auto addLabel = [&](const char *key) {
        auto *label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setProperty("key", QString::fromUtf8(key));
        m_labels.append(label);
        row->addWidget(label);
    };
    addLabel("名称/代码");
    m_codeField = new QLineEdit(this);
    m_codeField->setObjectName(QStringLiteral("historyCodeField"));
    m_codeField->setFixedWidth(150);
    row->addWidget(m_codeField);
    // textEdited fires for typing but not for setText, so the copy back from the controller below
    // doesn't return here as another edit.
    connect(m_codeField, &QLineEdit::textEdited, logic,
            [logic](const QString &text) { logic->state().editingController.setText(text); });
    connect(&logic->state().editingController, &kit::TextController::changed, this, [this] {
        const QString text = m_logic->state().editingController.text();
        // Writing an equal text would still move the cursor to the end, which would disturb typing
        // in the middle of the field.
        if (m_codeField->text() != text)
            m_codeField->setText(text);
    });
    addLabel("日期范围");
    m_dateBox = new QPushButton(this);
    m_dateBox->setObjectName(QStringLiteral("historyDateBox"));
    m_dateBox->setFlat(true);
    connect(m_dateBox, &QPushButton::clicked, this, [this] { showDataRangeDialog(); });
    row->addWidget(m_dateBox);
    m_query = new QPushButton(this);
    m_query->setObjectName(QStringLiteral("historyQuery"));
    connect(m_query, &QPushButton::clicked, logic, [logic] { logic->query(); });
    row->addWidget(m_query);
    m_export = new QPushButton(this);
    m_export->setObjectName(QStringLiteral("historyExport"));
    connect(m_export, &QPushButton::clicked, logic, [logic] { logic->exportWeb(); });
    row->addWidget(m_export);
    column->addLayout(row);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("historyPages"));
    // Empty placeholders give the stack its three positions from the start, so a sub-tab index is
    // a valid stack index before its page is built.
    for (int i = 0; i < 3; ++i)
        m_pages->addWidget(new QWidget(m_pages));
    column->addWidget(m_pages, 1);

    // The page itself takes the focus, which moves it out of the name/code field.
    connect(logic, &TradeHistoryLogic::focusRequested, this, [this] { setFocus(); });
    logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
    // The first fill also builds sub-page 0, as currentPage starts at 0.
    redraw();
}

// value() gives null for an index out of range, where at() would assert. The result is the
// sub-page itself, not the wrapper that sits in the stack.
QWidget *TradeHistoryPage::subPage(int index) const { return m_subPages.value(index); }

// Builds a sub-page on its first use and puts it in place of its placeholder; later calls for the
// same index return at once, so the page keeps its rows and scroll state.
void TradeHistoryPage::ensurePage(int index)
{
    // The range test must come first, because at() needs a valid index.
    if (index < 0 || index > 2 || m_subPages.at(index))
        return;
    QWidget *page = nullptr;
    if (index == 0)
        page = new OrderDealHistoryPage;
    else if (index == 1)
        page = new OrderHzRecordPage;
    else
        page = new OrderRecordHistoryPage;
    m_subPages[index] = page;
    QWidget *placeholder = m_pages->widget(index);
    auto *kept = new KeepAlivePage(page);
    // Inserting moves the placeholder one place up, and removing it restores the positions behind
    // it. For index 1 the stack goes from P0, P1, P2 to P0, new, P1, P2 and then P0, new, P2.
    m_pages->insertWidget(index, kept);
    m_pages->removeWidget(placeholder);
    // removeWidget only takes the placeholder out of the layout and doesn't delete it.
    placeholder->deleteLater();
}

DateRangePicker *TradeHistoryPage::showDataRangeDialog()
{
    const TradeHistoryState &s = m_logic->state();
    const QDate today = kit::Clock::now().date();
    DateRangePicker::Options options;
    options.firstDay = TradeHistoryLogic::firstSelectableDay(today);
    options.lastDay = today;
    // The state keeps dates as text, so this pattern must match the stored form; any other form
    // would parse to an invalid date.
    options.start = QDate::fromString(s.startDate, QStringLiteral("yyyy-MM-dd"));
    options.end = QDate::fromString(s.endDate, QStringLiteral("yyyy-MM-dd"));
    // The picker's own texts are Chinese whatever the interface language.
    options.locale = QLocale(QLocale::Chinese, QLocale::China);
    options.rule = { TradeHistoryLogic::kMaxSpanDays, true };
    options.cancelText = tr_("取消");
    options.confirmText = tr_("确定");
    // The dialog reports back later, so the callback holds a guarded pointer and drops the choice
    // if the logic has gone.
    QPointer<TradeHistoryLogic> logic(m_logic.get());
    return DateRangePicker::show(options, [logic](const QDate &start, const QDate &end) {
        if (logic)
            logic->updateTime(start, end);
    });
}

// Copies the state into the head and the stack. It runs after each logic update and at the end of
// applyTheme(), so it must stay harmless when repeated.
void TradeHistoryPage::redraw()
{
    const TradeHistoryState &s = m_logic->state();
    for (RadioListTileSuper *radio : std::as_const(m_radios))
        radio->setGroupValue(s.historyListType);
    // The height is 26 at first and 28 after a switch to type 0 or 1; type 2 sets 0, which hides
    // the line.
    m_note->setFixedHeight(int(s.tipHeight));
    m_note->setVisible(s.tipHeight > 0);
    // Type 0 gets the short note; the longer one adds that profit and loss leave out the fees.
    m_note->setText(s.historyType == 0 ? tr_("以下数据仅供参考，具体以结算单为准")
                                       : tr_("以下数据仅供参考，盈亏未考虑手续费，具体以结算单为准"));
    m_dateBox->setText(s.startDate + QStringLiteral("~") + s.endDate);
    // The page must be built before the index is set, since swapping the placeholder can change
    // which widget the stack shows.
    ensurePage(s.currentPage);
    m_pages->setCurrentIndex(s.currentPage);
}

// Sets colours and translated texts again, so one refresh serves both a theme and a language
// change.
void TradeHistoryPage::applyTheme()
{
    const QxColorConfig colors;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors.color01);
    pal.setColor(QPalette::WindowText, colors.color33);
    setPalette(pal);
    for (int i = 0; i < m_radios.size(); ++i) {
        // A title view that isn't a QLabel casts to null, and that radio keeps its text.
        if (auto *title = qobject_cast<QLabel *>(m_radios.at(i)->titleView()))
            title->setText(tr_(kTradeHistoryTitles[i]));
    }
    for (QLabel *label : std::as_const(m_labels))
        label->setText(tr_(label->property("key").toString()));
    m_codeField->setPlaceholderText(tr_("请输入名称/代码"));
    QPalette boxPal = m_dateBox->palette();
    boxPal.setColor(QPalette::ButtonText, colors.color33);
    m_dateBox->setPalette(boxPal);
    m_query->setText(tr_("查询"));
    m_export->setText(tr_("导出"));
    QPalette notePal = m_note->palette();
    notePal.setColor(QPalette::WindowText, QColor(0xFFCD961B));
    m_note->setPalette(notePal);
    // The note text is translated in redraw(), so it needs this call to follow the language.
    redraw();
}
