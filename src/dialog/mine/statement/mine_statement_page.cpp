/*
 * Builds the statement dialog once and keeps it in step with the controller's state. User actions
 * go one way: a send button passes its row index and the date picker passes two days to the
 * controller. Results come back through the bound callback to redraw(), which refills the date box
 * and the list. applyTheme() sets the colours and the translated texts and ends with redraw().
 * Closing goes through the controller too: its closeRequested signal makes the overlay dismiss the
 * page.
 */
#include "dialog/mine/statement/mine_statement_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "dialog/mine/statement/statement_list_page.h"
#include "kit/clock.h"
#include "kit/overlay.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/date_range_picker.h"
#include "widgets/widget_refresh.h"

namespace {

// Falls back when no locale is set, so the picker's QLocale and the note height test below get a
// usable name.
QString currentLocale()
{
    const QString name = Messages::instance()->currentLocale();
    return name.isEmpty() ? Messages::fallbackLocale() : name;
}

} // namespace

MineStatementPage::MineStatementPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MineStatementPage"));
    setFixedSize(kWidth, kHeight);
    MineStatementLogic *logic = m_logic.get();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_titleBar = new BaseDialogTitleBar(tr_("结单"), [logic] { logic->closePage(); }, this);
    column->addWidget(m_titleBar);
    auto *divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("statementDivider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 10, 20, 0);
    body->setSpacing(0);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("statementNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    m_note->setFixedWidth(320);
    m_note->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    body->addWidget(m_note);

    auto *range = new QHBoxLayout;
    range->setContentsMargins(0, 6, 0, 0);
    range->setSpacing(10);
    m_rangeLabel = new QLabel(this);
    m_rangeLabel->setTextFormat(Qt::PlainText);
    m_rangeLabel->setFixedWidth(90);
    range->addWidget(m_rangeLabel);
    m_dateBox = new QPushButton(this);
    m_dateBox->setObjectName(QStringLiteral("statementDateBox"));
    m_dateBox->setFixedSize(220, 26);
    m_dateBox->setCursor(Qt::PointingHandCursor);
    connect(m_dateBox, &QPushButton::clicked, this, [this] { showDataRangeDialog(); });
    range->addWidget(m_dateBox);
    range->addStretch(1);
    body->addLayout(range);
    body->addSpacing(20);

    m_list = new StatementListPage(this);
    // The row index counts in the list last given to setModelList(), which redraw() takes from the
    // controller's state, so both sides number the rows alike.
    m_list->onSend = [logic](int index) { logic->sendModel(index); };
    body->addWidget(m_list);
    body->addStretch(1);
    column->addLayout(body, 1);

    connect(logic, &MineStatementLogic::closeRequested, this,
            [this] { kit::Overlay::dismiss(this); });
    // Bound only after every widget is made: redraw() and applyTheme() use the date box, the list
    // and the labels without testing them for null.
    logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
    redraw();
}

MineStatementPage *MineStatementPage::open()
{
    auto *page = new MineStatementPage;
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}

DateRangePicker *MineStatementPage::showDataRangeDialog()
{
    const MineStatementState &s = m_logic->state();
    const QDate today = kit::Clock::now().date();
    const QString format = QStringLiteral("yyyy-MM-dd");
    DateRangePicker::Options options;
    // The first day of this month one year back: on 2024-05-17 that is 2023-05-01. Using day 1
    // keeps the date valid on 29 February as well.
    options.firstDay = QDate(today.year() - 1, today.month(), 1);
    options.lastDay = today;
    options.start = QDate::fromString(s.startDate, format);
    options.end = QDate::fromString(s.endDate, format);
    // A text that does not parse, such as an empty one, gives an invalid QDate. Both ends are then
    // replaced together, so a stored day is not paired with a default one: on 30 June the range
    // runs from 1 June, 29 days earlier.
    if (!options.start.isValid() || !options.end.isValid()) {
        options.start = today.addDays(-MineStatementLogic::kFirstRangeDays);
        options.end = today;
    }
    options.locale = QLocale(currentLocale());
    options.rule = { MineStatementLogic::kSpanDays, false };
    options.cancelText = tr_("取消");
    options.confirmText = tr_("确定");
    // The picker holds this callback, and the controller may be gone by the time a range is
    // confirmed, so the pointer is tested first.
    QPointer<MineStatementLogic> logic(m_logic.get());
    return DateRangePicker::show(options, [logic](const QDate &start, const QDate &end) {
        if (logic)
            logic->updateTime(start, end);
    });
}

void MineStatementPage::redraw()
{
    const MineStatementState &s = m_logic->state();
    m_dateBox->setText(s.startDate.isEmpty() ? tr_("请选择日期")
                                             : s.startDate + QStringLiteral(" - ") + s.endDate);
    // This makes all rows anew, with every dated row's button enabled. The buttons must therefore
    // be fetched after it, and the mailed ones disabled again on each redraw.
    m_list->setModelList(s.modelList);
    // A statement mailed from this dialog is not offered again.
    const QList<QPushButton *> sends = m_list->sendButtons();
    // Button i belongs to statement i. The mark is kept by date, so two rows with the same date
    // are both disabled.
    for (int i = 0; i < sends.size() && i < s.modelList.size(); ++i) {
        if (m_logic->wasSent(s.modelList.at(i).date))
            sends.at(i)->setEnabled(false);
    }
}

void MineStatementPage::applyTheme()
{
    const QxColorConfig colors;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors.color01);
    pal.setColor(QPalette::WindowText, colors.color39);
    setPalette(pal);
    // The divider is not kept as a member but found by its object name, so the name here and in
    // the constructor must stay the same.
    if (auto *divider = findChild<QFrame *>(QStringLiteral("statementDivider")))
        divider->setStyleSheet(
            QStringLiteral("background: %1; border: none;").arg(colors.color38.name()));
    m_titleBar->setTitle(tr_("结单"));
    m_note->setText(tr_("注：结单查看密码为证件号码后4位"));
    // The label has a fixed width and wraps, so its height is set by locale: 30 for zh_CN and 50
    // for the others.
    m_note->setFixedHeight(currentLocale() == QStringLiteral("zh_CN") ? 30 : 50);
    QPalette notePal = m_note->palette();
    notePal.setColor(QPalette::WindowText, colors.color37);
    m_note->setPalette(notePal);
    m_rangeLabel->setText(tr_("日期范围"));
    m_dateBox->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; color: %2;"
                                            " background: transparent; text-align: left;"
                                            " padding-left: 8px; }")
                                 .arg(colors.color38.name(), colors.color39.name()));
    // The date box may show a translated prompt, and the list picks its date colour while building
    // rows, so both have to be refreshed after a theme or language change.
    redraw();
}
