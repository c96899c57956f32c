/*
 * Builds the financing form once in the constructor and then only refreshes it: applyTheme() sets
 * the colours and translated texts and ends in redraw(), which copies the logic's state into the
 * widgets. Clicks go to the logic, which answers with signals that open a drop-down list or close
 * the one shown, so the page itself writes nothing to the state. How tall a wrapped value must be
 * depends on its laid-out width, so both redraw() and the resize events seen by eventFilter() run
 * fitHeight() and then fitRows().
 */
#include "kit/drag_scroll.h"
#include "pages/mine/finance_apply/finance_apply_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/color/qx_color_config.h"
#include "common/tool/theme_utils.h"
#include "dialog/trade/funds_form_parts.h"
#include "pages/mine/finance_apply/finance_box.h"
#include "pages/mine/finance_apply/my_pop_period_page.h"
#include "pages/mine/finance_apply/my_pop_ratio_page.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/dialog_panel.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {

const QString kFinanceApplyDash = QStringLiteral("--");
constexpr int kFinanceApplyBodyBottom = 16; // under the last row, inside the scroll area

QString orDash(const QString &text) { return text.isEmpty() ? kFinanceApplyDash : text; }

} // namespace

FinanceApplyPage::FinanceApplyPage(QWidget *parent)
    : QWidget(parent)
    , m_logic(this)
{
    setObjectName(QStringLiteral("FinanceApplyPage"));
    FinanceApplyLogic *logic = m_logic.get();

    auto *outer = new QVBoxLayout(this);
    // The 2 px left free at the bottom hold the line drawn by paintEvent(), which child widgets
    // would otherwise cover.
    outer->setContentsMargins(0, 0, 0, 2);
    outer->setSpacing(0);

    // The header: a short gold mark and the title.
    auto *head = new QWidget(this);
    head->setFixedHeight(44);
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(16, 0, 16, 0);
    headRow->setSpacing(8);
    m_mark = new QWidget(head);
    m_mark->setFixedSize(3, 14);
    m_mark->setAttribute(Qt::WA_StyledBackground);
    m_mark->setStyleSheet(QStringLiteral("background:#F4B019;"));
    headRow->addWidget(m_mark);
    // Created without text, like the captions and the note: applyTheme() fills them in the current
    // language.
    m_title = FundsFormParts::label(head, QString(), 16, "financeTitle");
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    headRow->addWidget(m_title);
    headRow->addStretch(1);
    outer->addWidget(head);

    m_scroll = new QScrollArea(this);
    kit::DragScroll::enable(m_scroll);
    m_scroll->setObjectName(QStringLiteral("financeScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The body follows the viewport's width, so value labels wrap instead of running off to the
    // side where no scroll bar is offered.
    m_scroll->setWidgetResizable(true);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("financeBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, kFinanceApplyBodyBottom);
    column->setSpacing(kRowGap);

    // A value label takes the rest of its row and wraps there ("以实际审批额度为准" in English);
    // a box keeps its own width.
    const auto addRow = [&](const char *caption, QWidget *value, bool fill = false) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        QLabel *label = FundsFormParts::label(body, QString(), 14);
        // The untranslated key stays with the label, so applyTheme() can translate it afresh after
        // a language change.
        label->setProperty("captionKey", QString::fromUtf8(caption));
        label->setFixedWidth(kCaptionWidth);
        m_captions << label;
        row->addWidget(label);
        row->addWidget(value, fill ? 1 : 0);
        // Without a filling value, the stretch takes the spare width and keeps the box next to its
        // caption.
        if (!fill)
            row->addStretch(1);
        column->addLayout(row);
    };
    const auto valueLabel = [&](const char *name) {
        QLabel *label = FundsFormParts::label(body, QString(), 14, name);
        label->setMinimumHeight(26);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Resize events of the value reach eventFilter(), which fits its height to the new width.
        label->installEventFilter(this);
        return label;
    };

    // The empty action makes the account box display-only; FinanceBox tests for it before calling.
    m_account = new FinanceBox(240, {}, body);
    m_account->setObjectName(QStringLiteral("financeAccount"));
    addRow("账户", m_account);
    m_currency = valueLabel("financeCurrency");
    addRow("交易账户币种", m_currency, true);
    m_period = new FinanceBox(
        240, [logic] { logic->showPeriodList(); }, body);
    m_period->setObjectName(QStringLiteral("periodBox"));
    addRow("有效周期", m_period);
    m_ratio = new FinanceBox(
        240, [logic] { logic->showRatioList(); }, body);
    m_ratio->setObjectName(QStringLiteral("ratioBox"));
    addRow("融资比例", m_ratio);
    m_yearRate = valueLabel("yearRate");
    addRow("年化利率", m_yearRate, true);
    m_warnLine = valueLabel("warnLine");
    addRow("预警线", m_warnLine, true);
    m_closeLine = valueLabel("closeLine");
    addRow("平仓线", m_closeLine, true);

    // Spare height collects below the last row. This item holds no layout, so fitRows() does not
    // count it as a row.
    column->addStretch(1);
    m_scroll->setWidget(body);
    m_scrollViewport = m_scroll->viewport();
    // A change of the viewport's height alters the room for the rows without resizing any label,
    // so it needs its own watch.
    m_scrollViewport->installEventFilter(this);
    outer->addWidget(m_scroll, 1);

    // The note and "申请" stay at the panel's foot under the rows, which scroll above them where
    // the panel is low (a laptop window): neither is pushed past the panel's edge, nor is the
    // note cut by the scrolling edge.
    m_footer = new QWidget(this);
    m_footer->setObjectName(QStringLiteral("financeFooter"));
    auto *footer = new QVBoxLayout(m_footer);
    footer->setContentsMargins(16, 8, 16, 12);
    footer->setSpacing(12);
    m_note = FundsFormParts::label(m_footer, QString(), 12, "financeNote");
    m_note->setWordWrap(true);
    m_note->setFixedWidth(kNoteWidth);
    footer->addWidget(m_note, 0, Qt::AlignLeft);
    m_apply = new RaisedButton("申请", m_footer);
    m_apply->setObjectName(QStringLiteral("applyButton"));
    m_apply->setMinimumSize(160, 32);
    m_apply->setShape(2, 12);
    // The button is only dimmed by redraw(), not disabled, so clicks still arrive and
    // replyFinance() has to decide whether anything is sent.
    connect(m_apply, &QPushButton::clicked, logic, [logic] { logic->replyFinance(); });
    footer->addWidget(m_apply, 0, Qt::AlignHCenter);
    outer->addWidget(m_footer);

    connect(logic, &FinanceApplyLogic::periodListRequested, this,
            &FinanceApplyPage::openPeriodList);
    connect(logic, &FinanceApplyLogic::ratioListRequested, this, &FinanceApplyPage::openRatioList);
    connect(logic, &FinanceApplyLogic::listDismissRequested, this,
            [] { PopToastManager::instance()->dissmiss(); });
    logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

// Opens the list under the period box from the choices the state holds at this moment. The pick
// does not come back here: MyPopPeriodPage sends it over the settings event bus.
void FinanceApplyPage::openPeriodList()
{
    // focusWidget() looks only within this page and is null when no child has taken the focus.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    MyPopPeriodPage::showAt(m_period, logic()->state().effectMonthList);
}

void FinanceApplyPage::openRatioList()
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    MyPopRatioPage::showAt(m_ratio, logic()->state().levelRateList);
}

// Rewrites every value from the state, so it can run any number of times. The order matters: texts
// first, then the label heights that follow from them, then the row gaps that depend on those
// heights.
void FinanceApplyPage::redraw()
{
    FinanceApplyLogic *logic = this->logic();
    const FinanceApplyState &s = logic->state();
    const QString number = logic->accountNo();
    m_account->setValue(tr_("证券") + QStringLiteral("  ") + number);
    m_currency->setText(QStringLiteral("HKD"));
    const bool readOnly = s.readOnly();
    m_period->setArrow(!readOnly);
    m_ratio->setArrow(!readOnly);
    if (readOnly) {
        // Read-only depends on applyId alone, so the record may not be there yet: with applyId 7
        // and an empty modelList, all five values show "--".
        const RespFinanceRecord *record = s.modelList.isEmpty() ? nullptr : &s.modelList.first();
        m_period->setValue(record ? orDash(record->effectMonth) : kFinanceApplyDash);
        m_ratio->setValue(record ? orDash(record->leverRate) : kFinanceApplyDash);
        m_yearRate->setText(record ? orDash(record->yearRate) : kFinanceApplyDash);
        m_warnLine->setText(record ? orDash(record->warnLine) : kFinanceApplyDash);
        m_closeLine->setText(record ? orDash(record->closeLine) : kFinanceApplyDash);
    } else {
        // An empty choice makes the box show the prompt in its hint colour.
        m_period->setValue(s.periodStr, tr_("请选择"));
        m_ratio->setValue(s.ratioStr, tr_("请选择"));
        m_yearRate->setText(tr_("以实际审批额度为准"));
        m_warnLine->setText(orDash(s.warnLineStr));
        m_closeLine->setText(orDash(s.closeLineStr));
    }
    m_note->setVisible(!readOnly);
    // Hiding the whole footer, not just its contents, also gives up its margins, and the scroll
    // area gets that height.
    m_footer->setVisible(!readOnly);
    m_apply->setVisible(!readOnly);
    m_apply->setColors(logic->canApply() ? QColor(kApplyColor) : applyDimColor(),
                       QColor(0xFF222222));
    m_apply->setCursor(logic->canApply() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A new text may need another number of lines at the same width.
    for (QLabel *value : { m_currency, m_yearRate, m_warnLine, m_closeLine })
        fitHeight(value);
    // Must follow the loop above, since it adds up the heights just set.
    fitRows();
}

// Spreads the viewport's height over the rows by changing only the column's spacing and bottom
// margin; the rows themselves are never squeezed.
void FinanceApplyPage::fitRows()
{
    auto *column = qobject_cast<QVBoxLayout *>(m_scroll->widget()->layout());
    if (!column)
        return;
    // The rows' own heights (a caption or value of two lines counts both), then the gaps.
    int rows = 0;
    int heights = 0;
    for (int i = 0; i < column->count(); ++i) {
        // Null for the closing stretch, which is skipped.
        QLayout *row = column->itemAt(i)->layout();
        if (!row)
            continue;
        ++rows;
        // The larger of the two counts, so a minimum raised by fitHeight() is not missed when the
        // hint is smaller.
        heights += std::max(row->minimumSize().height(), row->sizeHint().height());
    }
    // Seven rows have six gaps; the lower bound of 1 keeps the division below valid with one row
    // or none.
    const int gaps = std::max(1, rows - 1);
    const QMargins margins = column->contentsMargins();
    // What is left for the gaps and the bottom margin together; it can be negative.
    const int room = m_scroll->viewport()->height() - margins.top() - heights;
    int bottom = kFinanceApplyBodyBottom;
    int gap = kRowGap;
    // With six gaps the usual need is 6 * 14 + 16 = 100. Room 90 gives bottom 6 and gap 14; room
    // 60 gives bottom 0 and gap 10; room 20 would give gap 3, is held at 6, and the rows then
    // scroll.
    if (room < gaps * kRowGap + kFinanceApplyBodyBottom) {
        // The space under the last row goes first, then the gaps shrink evenly.
        bottom = std::clamp(room - gaps * kRowGap, 0, kFinanceApplyBodyBottom);
        gap = std::clamp((room - bottom) / gaps, kTightRowGap, kRowGap);
    }
    // Written only on a change, because a new spacing lays the column out again and this method
    // itself runs from resize events.
    if (column->spacing() != gap)
        column->setSpacing(gap);
    if (margins.bottom() != bottom)
        column->setContentsMargins(margins.left(), margins.top(), margins.right(), bottom);
}

// Sets the minimum both ways: a text of two lines raises it, and a later text of one line brings
// it back to 26, the height of the boxes.
void FinanceApplyPage::fitHeight(QLabel *value)
{
    const int needed = std::max(26, value->heightForWidth(value->width()));
    if (value->minimumHeight() != needed)
        value->setMinimumHeight(needed);
}

QColor FinanceApplyPage::applyDimColor()
{
    if (ThemeUtils::isDark())
        return QColor(kApplyDimColor);
    const QColor gold(kApplyColor);
    const QColor panel = QxColorConfig().color01;
    // Weights each channel 47% gold and 53% panel. On a pure white panel, gold (244, 176, 25)
    // would become (250, 218, 147).
    const auto mix = [](int a, int b) { return int(std::lround(0.47 * a + 0.53 * b)); };
    return QColor(mix(gold.red(), panel.red()), mix(gold.green(), panel.green()),
                  mix(gold.blue(), panel.blue()));
}

// Applies theme and language together. Texts and widths are set before any height is computed from
// them.
void FinanceApplyPage::applyTheme()
{
    const QxColorConfig colors;
    // The scroll area's style sheet first: setting it hands what the area holds the palettes
    // they had at their last polish.
    FundsFormParts::styleScrollBar(m_scroll);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colors.color01);
    setPalette(palette);
    // The palette's window colour is painted only when the widget fills its own background.
    setAutoFillBackground(true);
    m_scroll->setPalette(palette);
    m_scroll->widget()->setPalette(palette);
    m_scroll->viewport()->setPalette(palette);
    m_footer->setPalette(palette);
    m_title->setText(tr_("融资申请"));
    DialogPanel::setTextColorBySheet(m_title, colors.color39);
    // The English captions are longer: their column widens (a caption may take two lines) and
    // the boxes give way, so the rows keep the panel's width. A wrapped caption and the note
    // are given the height of all their lines.
    const bool english = Messages::instance()->isEnglish();
    const int captionWidth = english ? kCaptionWidthEnglish : kCaptionWidth;
    for (QLabel *caption : m_captions) {
        caption->setText(tr_(caption->property("captionKey").toString()));
        caption->setWordWrap(english);
        caption->setFixedWidth(captionWidth);
        // The 0 takes back a two-line minimum left over from English once the language changes.
        caption->setMinimumHeight(english ? caption->heightForWidth(captionWidth) : 0);
        DialogPanel::setTextColorBySheet(caption, colors.color37);
    }
    for (FinanceBox *box : { m_account, m_period, m_ratio })
        box->setBoxWidth(english ? 228 : 240);
    for (QLabel *value : { m_currency, m_yearRate, m_warnLine, m_closeLine })
        DialogPanel::setTextColorBySheet(value, colors.color39);
    m_account->applyTheme();
    m_period->applyTheme();
    m_ratio->applyTheme();
    m_note->setText(tr_("罚息说明"));
    // The note's width is fixed, so its height can be worked out here without waiting for a
    // layout.
    m_note->setMinimumHeight(m_note->heightForWidth(kNoteWidth));
    DialogPanel::setTextColorBySheet(m_note, QColor(kNoteColor));
    // Needed last: the values, the prompts and the dimmed button colour also depend on language or
    // theme and are set only there.
    redraw();
}

// Watches the value labels and the viewport, and passes each event on. Fitting a label may resize
// it again; that ends once fitHeight() finds the minimum already right.
bool FinanceApplyPage::eventFilter(QObject *watched, QEvent *event)
{
    // A wrapped value takes the height of all its lines at the width the row gives it, which is
    // known only once laid out (and narrows when the scroll bar shows).
    if (event->type() == QEvent::Resize) {
        if (auto *label = qobject_cast<QLabel *>(watched)) {
            fitHeight(label);
            fitRows();
        } else if (watched == m_scrollViewport) {
            fitRows();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FinanceApplyPage::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The 2-px line under the panel.
    QPainter p(this);
    p.fillRect(QRect(0, height() - 2, width(), 2), QxColorConfig().color10);
}
