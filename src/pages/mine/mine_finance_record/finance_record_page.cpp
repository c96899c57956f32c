/*
 * Lays out an action bar above a table with a fixed head and scrolling rows, and draws both from
 * the state of FinanceRecordLogic. The constructor builds the lasting frame; redraw() then
 * discards and rebuilds the bar's contents and the rows on each update of the controller. Clicks
 * go to the controller, which answers with a new state or with dialogRequested, handled in
 * openDialog(). applyTheme() translates and colours the lasting parts and ends in a redraw for the
 * rest. The lookup methods find the bar's widgets by object name, so those names must match the
 * ones set while drawing.
 */
#include "kit/drag_scroll.h"
#include "pages/mine/mine_finance_record/finance_record_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "dialog/finance/contract_change/contract_change_page.h"
#include "dialog/finance/finance_ahead_over/finance_ahead_over_page.h"
#include "dialog/finance/finance_expire_way/finance_expire_way_page.h"
#include "utils/translation/translate.h"
#include "widgets/dialog_panel.h"
#include "widgets/finance_over_apply.h"
#include "widgets/finance_over_confirm.h"
#include "widgets/qx_icon_button.h"
#include "widgets/widget_refresh.h"

namespace {

struct RecordColumn
{
    const char *title;
    int weight;
};

// The order must match cellsOf(), because drawTable takes the weight for cell c from entry c.
// Entry 9 is the status, which drawTable colours by that index.
const RecordColumn kFinanceRecordColumns[]
    = { { "融资比例", 2 }, { "交易账户币种", 3 }, { "年化利率", 2 }, { "预警线", 2 },
        { "平仓线", 2 },   { "有效周期", 2 },     { "生效日", 2 },   { "到期日", 2 },
        { "到期方式", 2 }, { "状态", 2 },         { "申请时间", 3 } };

QString orDash(const QString &text) { return text.isEmpty() ? QStringLiteral("--") : text; }

// One text per entry of kFinanceRecordColumns, in the same order; a longer list would read past
// the end of that array. Only the two dates and the expiry way turn into "--" when empty.
QStringList cellsOf(const RespFinanceRecord &r)
{
    return { r.leverRate,
             r.enRealCashCurrency,
             r.yearRate,
             r.warnLine,
             r.closeLine,
             r.effectMonth,
             orDash(r.takeEffectDate),
             orDash(r.expireDate),
             orDash(r.renewalTypeStr),
             r.status,
             r.applyDate };
}

// A row of the table: its background and bottom line painted, a press selects it.
class RecordRow : public QWidget
{
public:
    // The selected state is fixed for the row's lifetime; a new selection is shown by building new
    // rows. An empty onTap gives a row that ignores presses and keeps the normal cursor.
    RecordRow(bool selected, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_selected(selected)
        , m_onTap(std::move(onTap))
    {
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }
    bool selected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QxColorConfig colors;
        QPainter p(this);
        p.fillRect(rect(), m_selected ? colors.color14 : colors.color01);
        p.setPen(QPen(colors.color38, 1));
        // The line takes the last pixel row, which stays free of cells because drawTable gives the
        // row's layout a bottom margin of 1.
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }

private:
    bool m_selected;
    std::function<void()> m_onTap;
};

// A cell: a text longer than its column (the service's English states, "Terminate at
// Expiry") takes a second line, and one that still does not fit shows whole in a tooltip.
class FinanceRecordCell : public QLabel
{
public:
    FinanceRecordCell(const QString &text, QWidget *parent)
        : QLabel(text, parent)
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        // With the horizontal hint ignored, a long text cannot widen its column. The weights alone
        // then set the widths, and the cells stay in line with the head, which uses the same
        // policy.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        const QRect room = contentsRect();
        // Measures the wrapped text at the cell's real width; 10000 is just a height that leaves
        // room for many lines. The width is compared as well, because a single word wider than the
        // column cannot wrap.
        const QRect needed = fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000),
                                                        Qt::TextWordWrap, text());
        const bool cut = needed.width() > room.width() || needed.height() > room.height();
        // Set on every resize, so the tooltip goes away again once the column is wide enough.
        setToolTip(cut ? text() : QString());
    }
};

// The colours are chosen once from `enabled`, and the sheet has no rule for the disabled state.
// Calling setEnabled later would therefore not recolour the button; drawBar builds a new one
// instead.
QPushButton *barButton(const QString &text, bool enabled, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setEnabled(enabled);
    b->setMinimumSize(65, 34);
    b->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const QColor border(enabled ? FinanceRecordPage::kEnabledBorder
                                : FinanceRecordPage::kDisabledColor);
    const QColor text_(enabled ? FinanceRecordPage::kEnabledText
                               : FinanceRecordPage::kDisabledColor);
    b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: 1px solid %1;"
                                    " border-radius: 4px; color: %2; font-size: 13px;"
                                    " padding: 0 10px; }")
                         .arg(border.name(QColor::HexArgb), text_.name(QColor::HexArgb)));
    return b;
}

} // namespace

FinanceRecordPage::FinanceRecordPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FinanceRecordPage"));
    setFixedHeight(kHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("financeRecordBar"));
    m_bar->setFixedHeight(kBarHeight);
    m_barRow = new QHBoxLayout(m_bar);
    m_barRow->setContentsMargins(10, 0, 10, 0);
    m_barRow->setSpacing(12);
    column->addWidget(m_bar);

    auto *table = new QWidget(this);
    auto *tableColumn = new QVBoxLayout(table);
    tableColumn->setContentsMargins(10, 0, 10, 10);
    tableColumn->setSpacing(0);
    m_head = new QWidget(table);
    m_head->setObjectName(QStringLiteral("financeRecordHead"));
    m_head->setFixedHeight(kRowHeight);
    auto *headRow = new QHBoxLayout(m_head);
    // Side margins and spacing equal those of the rows in drawTable; a change on one side only
    // would shift the head against its columns.
    headRow->setContentsMargins(10, 0, 4, 0);
    headRow->setSpacing(4);
    for (const RecordColumn &c : kFinanceRecordColumns) {
        auto *label = new QLabel(m_head);
        label->setTextFormat(Qt::PlainText);
        // The source title is kept as a property so that applyTheme can translate from it each
        // time. Translating the text on display would fail after the first change of language.
        // Until applyTheme runs, the labels are empty.
        label->setProperty("key", QString::fromUtf8(c.title));
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setWordWrap(true); // the English titles take two lines
        QFont font = label->font();
        font.setPixelSize(12);
        label->setFont(font);
        headRow->addWidget(label, c.weight);
    }
    tableColumn->addWidget(m_head);
    m_scroll = new QScrollArea(table);
    kit::DragScroll::enable(m_scroll);
    m_scroll->setObjectName(QStringLiteral("financeRecordRows"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width, so the columns share the space available and no
    // sideways scrolling is needed.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget(m_scroll);
    m_rowsColumn = new QVBoxLayout(body);
    m_rowsColumn->setContentsMargins(0, 0, 0, 0);
    m_rowsColumn->setSpacing(0);
    // The stretch keeps a short list at the top. It must remain the last item, since drawTable
    // inserts its rows just before it.
    m_rowsColumn->addStretch(1);
    m_scroll->setWidget(body);
    m_scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    tableColumn->addWidget(m_scroll, 1);
    column->addWidget(table, 1);

    FinanceRecordLogic *logic = m_logic.get();
    connect(logic, &FinanceRecordLogic::dialogRequested, this,
            [this](FinanceRecordLogic::Dialog d) { openDialog(d); });
    // Each update of the controller rebuilds both the bar and the table, so no code here has to
    // work out what changed.
    logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

void FinanceRecordPage::redraw()
{
    drawBar();
    drawTable();
}

void FinanceRecordPage::drawBar()
{
    // takeAt hands the item over, so it is deleted by hand; the stretch is an item without a
    // widget. Widgets are hidden at once, so that lookups skip them, but deleted later, because
    // the rebuild may have been started by a click on one of them that is still being handled.
    while (QLayoutItem *item = m_barRow->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    FinanceRecordLogic *logic = m_logic.get();
    const QString status = logic->state().selectedStatus;
    const FinanceRecordLogic::Bar kind = FinanceRecordLogic::barFor(status);
    m_barRow->addStretch(1);
    if (kind == FinanceRecordLogic::Bar::Note) {
        auto *note = new QLabel(tr_("*提前终止完成后，需经过资金清算，次日才可发起提现"), m_bar);
        note->setObjectName(QStringLiteral("financeRecordNote"));
        note->setTextFormat(Qt::PlainText);
        QFont f = note->font();
        f.setPixelSize(12);
        note->setFont(f);
        DialogPanel::setTextColorBySheet(note, QColor(kNoteColor));
        m_barRow->addWidget(note);
    }
    BtnInfo info = logic->state().refreshBtn;
    // Only the local copy is translated; the title in the state stays the source text, ready for
    // the next redraw.
    info.title = tr_(info.title);
    // The refresh button is drawn for every kind of bar, and unlike the automatic loads it asks
    // for the loading overlay.
    auto *refresh = new QxIconButton(
        info, [logic] { logic->queryFinanceRecord(true); }, m_bar);
    refresh->setObjectName(QStringLiteral("financeRecordRefresh"));
    m_barRow->addWidget(refresh);
    if (kind == FinanceRecordLogic::Bar::Buttons) {
        // Whether a button is enabled is decided at drawing time, while the day rule moves with
        // the clock. The controller's actions therefore test the condition again on the click.
        QPushButton *first = barButton(tr_(FinanceRecordLogic::getFirstBtn(status)),
                                       logic->getFirstBtnClick(status), "financeButton1", m_bar);
        QPushButton *second
            = barButton(tr_("融资比例变更"), FinanceRecordLogic::getSecondBtnClick(status),
                        "financeButton2", m_bar);
        QPushButton *third
            = barButton(tr_("到期方式"), logic->getThirdBtnClick(status), "financeButton3", m_bar);
        // Using the controller as the context object ends the connection with it, so the captured
        // pointer is not used after its destruction.
        connect(first, &QPushButton::clicked, logic, [logic] { logic->getFirstBtnAction(); });
        connect(second, &QPushButton::clicked, logic, [logic] { logic->getSecondBtnAction(); });
        connect(third, &QPushButton::clicked, logic, [logic] { logic->getThirdBtnAction(); });
        for (QPushButton *b : { first, second, third })
            m_barRow->addWidget(b);
    } else if (kind == FinanceRecordLogic::Bar::Letter) {
        QPushButton *letter = barButton(tr_("查看确认书"), true, "financeLetterButton", m_bar);
        connect(letter, &QPushButton::clicked, logic, [logic] { logic->showLetter(); });
        m_barRow->addWidget(letter);
    }
}

void FinanceRecordPage::drawTable()
{
    // A press on a row can lead to this rebuild, so the row must outlive its own handler: it is
    // hidden now and deleted once control is back in the event loop.
    for (QWidget *row : std::as_const(m_rows)) {
        m_rowsColumn->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    // Both lists are emptied together, because cell() would otherwise return labels of rows about
    // to be deleted.
    m_rows.clear();
    m_cells.clear();
    const QxColorConfig colors;
    FinanceRecordLogic *logic = m_logic.get();
    const QList<RespFinanceRecord> &list = logic->state().modelList;
    QWidget *body = m_scroll->widget();
    for (int i = 0; i < list.size(); ++i) {
        const RespFinanceRecord &record = list.at(i);
        // The row refers to its record by index i, which holds for the list as drawn; onClickModel
        // checks the range in case the list has changed.
        QPointer<FinanceRecordLogic> guard(logic);
        auto *row = new RecordRow(
            record.selected,
            [guard, i] {
                if (guard)
                    guard->onClickModel(i);
            },
            body);
        row->setObjectName(QStringLiteral("financeRecordRow"));
        row->setProperty("selected", record.selected);
        row->setFixedHeight(kRowHeight);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(10, 0, 4, 1);
        layout->setSpacing(4);
        const QStringList texts = cellsOf(record);
        QList<QLabel *> labels;
        for (int c = 0; c < texts.size(); ++c) {
            auto *label = new FinanceRecordCell(texts.at(c), row);
            QColor color = colors.color39;
            // Only the status column can have its own colour. An invalid one means the text was
            // not recognised, and the cell keeps the ordinary text colour.
            if (c == 9) {
                const QColor own = FinanceRecordLogic::getStatusColor(record.status);
                if (own.isValid())
                    color = own;
            }
            DialogPanel::setTextColorBySheet(label, color);
            layout->addWidget(label, kFinanceRecordColumns[c].weight);
            labels.append(label);
        }
        // With three rows and the stretch, count() is 4 and the new row goes in at 3, after the
        // rows and before the stretch.
        m_rowsColumn->insertWidget(m_rowsColumn->count() - 1, row);
        m_rows.append(row);
        m_cells.append(labels);
    }
}

// Runs in answer to dialogRequested. The controller has stored the figures by then, so the
// estimate and the letter can be read straight from it.
void FinanceRecordPage::openDialog(FinanceRecordLogic::Dialog dialog)
{
    FinanceRecordLogic *logic = m_logic.get();
    const FinanceRecordState &s = logic->state();
    QPointer<FinanceRecordLogic> guard(logic);
    switch (dialog) {
    case FinanceRecordLogic::Dialog::Estimate: {
        const FinanceOverLetter &e = logic->estimate();
        // The dialog hands over `finished`, and stopLevelRecord calls it with the outcome of the
        // request. The guard covers a dialog that outlives the controller.
        FinanceOverApply::open(
            [guard](std::function<void(bool)> finished) {
                if (guard)
                    guard->stopLevelRecord(std::move(finished));
            },
            e.currentMoney, e.penaltyInterest, e.drawTotal);
        break;
    }
    case FinanceRecordLogic::Dialog::Agreement:
        // selectedRecord is an optional, and reading an empty one is undefined, so the cases that
        // need a record test it first.
        if (s.selectedRecord)
            FinanceAheadOverPage::open(s.selectedRecord->id);
        break;
    case FinanceRecordLogic::Dialog::RatioChange:
        if (s.selectedRecord)
            ContractChangePage::open(*s.selectedRecord);
        break;
    case FinanceRecordLogic::Dialog::ExpireWay:
        // The saved way goes back to onExpireChanged, which updates the selected record and its
        // row and redraws the page.
        if (s.selectedRecord)
            FinanceExpireWayPage::open(
                [guard](int way) {
                    if (guard)
                        guard->onExpireChanged(way);
                },
                *s.selectedRecord);
        break;
    case FinanceRecordLogic::Dialog::Letter: {
        const FinanceOverLetter &l = logic->letter();
        FinanceOverConfirm::open(l, true);
        break;
    }
    }
}

namespace {
// The child of `root` named `name` that is drawn now (replaced ones are hidden until deleted).
template <class T> T *shown(const QWidget *root, const QString &name)
{
    // Right after a redraw, old and new widgets share a name until the old ones are deleted.
    // isHidden looks at the widget's own state, so unlike isVisible it does not rule out a widget
    // just because its window is not on screen.
    for (T *w : root->findChildren<T *>(name)) {
        if (!w->isHidden())
            return w;
    }
    return nullptr;
}
} // namespace

// Null while the bar shows buttons or the letter instead of the note.
QLabel *FinanceRecordPage::note() const
{
    return shown<QLabel>(m_bar, QStringLiteral("financeRecordNote"));
}

QxIconButton *FinanceRecordPage::refreshButton() const
{
    return shown<QxIconButton>(m_bar, QStringLiteral("financeRecordRefresh"));
}

// Numbers 1 to 3 match the names set in drawBar, for example 2 for "financeButton2". The result is
// null for other numbers and while the bar has no such buttons.
QPushButton *FinanceRecordPage::button(int number) const
{
    return shown<QPushButton>(m_bar, QStringLiteral("financeButton%1").arg(number));
}

QPushButton *FinanceRecordPage::letterButton() const
{
    return shown<QPushButton>(m_bar, QStringLiteral("financeLetterButton"));
}

QStringList FinanceRecordPage::headerTexts() const
{
    QStringList texts;
    for (QLabel *label : m_head->findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

QLabel *FinanceRecordPage::cell(int row, int column) const
{
    // value() gives an empty list for an unknown row and a null pointer for an unknown column, so
    // any index outside the table returns null.
    return m_cells.value(row).value(column);
}

void FinanceRecordPage::applyTheme()
{
    const QxColorConfig colors;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors.color01);
    pal.setColor(QPalette::WindowText, colors.color39);
    setPalette(pal);
    for (QLabel *label : m_head->findChildren<QLabel *>()) {
        // Translated again from the stored key, so a change of language reaches the head as well
        // as a change of colours.
        label->setText(tr_(label->property("key").toString()));
        DialogPanel::setTextColorBySheet(label, colors.color37);
    }
    m_head->setAutoFillBackground(true);
    QPalette hp = m_head->palette();
    hp.setColor(QPalette::Window, colors.color14);
    m_head->setPalette(hp);
    m_scroll->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 3px;"
                       " min-height: 24px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(colors.color38.name(QColor::HexArgb)));
    // Buttons, note and cells get their colours and texts when they are built, so they have to be
    // rebuilt to follow the theme.
    redraw();
}
