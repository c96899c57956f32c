/*
 * Calendar clicks go to pick, which moves a two-step state (m_start, m_end, m_waitingForEnd) and
 * then calls showRange to redraw the day colours, the label and the confirm button from it.
 * confirm takes down the overlay and hands a complete range to the callback; cancel only takes it
 * down. The span rule colours the label and nothing more: a range that breaks it can still be
 * confirmed and reaches the callback.
 */
#include "widgets/date_range_picker.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "widgets/image_loader.h"

namespace {
const QString kDatePattern = QStringLiteral("yyyy-MM-dd");
// The month arrows on the gold bar: the terminal's own pictures, not the platform's icons.
const QString kDateRangePrevIcon = QStringLiteral("assets/images/calendar_icon_prev.png");
const QString kDateRangeNextIcon = QStringLiteral("assets/images/calendar_icon_next.png");
// Text on the gold accent.
constexpr QRgb kDateRangeOnAccent = 0xFF222222;
// A calendar page shows six weeks at most: days this far outside the selectable ones can show.
constexpr int kDateRangePageDays = 42;
} // namespace

// Counts the step from start to end, not the days touched: the 1st to the 31st of a month is 30.
// With maxDays 30 that span passes when maxAllowed is true, while with false the longest is 29.
// The order is not checked, and a reversed pair gives a negative count, so pass the earlier day
// first, as pick keeps them.
bool DateRangePicker::SpanRule::allows(const QDate &start, const QDate &end) const
{
    if (!start.isValid() || !end.isValid())
        return false;
    const qint64 days = start.daysTo(end);
    return maxAllowed ? days <= maxDays : days < maxDays;
}

DateRangePicker::DateRangePicker(const Options &options, Chosen onChosen, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_onChosen(std::move(onChosen))
{
    setObjectName(QStringLiteral("dateRangePicker"));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    const QxColorConfig colors;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors.color01);
    pal.setColor(QPalette::WindowText, colors.color33);
    // The calendar's cells and weekday row in the theme, whatever the application palette.
    pal.setColor(QPalette::Base, colors.color01);
    pal.setColor(QPalette::AlternateBase, colors.color03);
    pal.setColor(QPalette::Text, colors.color33);
    pal.setColor(QPalette::Disabled, QPalette::Text, colors.color06); // the other months' days
    pal.setColor(QPalette::Highlight, QColor::fromRgba(kAccent));
    pal.setColor(QPalette::HighlightedText, QColor::fromRgba(kDateRangeOnAccent));
    setPalette(pal);
    QFont texts = font();
    texts.setPixelSize(14);
    setFont(texts);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    m_rangeLabel = new QLabel(this);
    m_rangeLabel->setObjectName(QStringLiteral("rangeLabel"));
    m_rangeLabel->setTextFormat(Qt::PlainText);
    m_rangeLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(m_rangeLabel);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setLocale(options.locale);
    m_calendar->setFirstDayOfWeek(options.locale.firstDayOfWeek());
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setDateRange(options.firstDay, options.lastDay);
    // clicked comes from the user's mouse only, so the setSelectedDate call further down does not
    // run pick and start a new range.
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateRangePicker::pick);
    // The arrows are internal children of QCalendarWidget, reachable only by their object names.
    // If a Qt release names them differently, findChild returns null and the platform's arrows
    // stay.
    for (const auto &[name, icon] : { std::pair { "qt_calendar_prevmonth", kDateRangePrevIcon },
                                      std::pair { "qt_calendar_nextmonth", kDateRangeNextIcon } }) {
        if (auto *arrow = m_calendar->findChild<QToolButton *>(QLatin1String(name))) {
            arrow->setIcon(QIcon(ImageLoader::pixmap(icon, 16)));
            arrow->setIconSize(QSize(16, 16));
        }
    }
    column->addWidget(m_calendar, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancelButton = new QPushButton(options.cancelText, this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setFixedSize(80, 26);
    connect(cancelButton, &QPushButton::clicked, this, &DateRangePicker::cancel);
    m_confirm = new QPushButton(options.confirmText, this);
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    m_confirm->setFixedSize(80, 26);
    const QString button = QStringLiteral("QPushButton{background:%1;color:%2;border:none;"
                                          "border-radius:2px;font-size:14px;}"
                                          "QPushButton:disabled{color:%3;}");
    cancelButton->setStyleSheet(
        button.arg(colors.color47.name(), QStringLiteral("#FFFFFF"), colors.color06.name()));
    m_confirm->setStyleSheet(button.arg(QColor::fromRgba(kAccent).name(),
                                        QColor::fromRgba(kDateRangeOnAccent).name(),
                                        colors.color47.name()));
    connect(m_confirm, &QPushButton::clicked, this, &DateRangePicker::confirm);
    buttons->addWidget(cancelButton);
    buttons->addSpacing(16);
    buttons->addWidget(m_confirm);
    buttons->addStretch(1);
    column->addLayout(buttons);

    auto inside = [&](const QDate &d) {
        return d.isValid() && d >= options.firstDay && d <= options.lastDay;
    };
    // The opening range is taken whole or not at all: one day missing, out of bounds or in the
    // wrong order leaves both ends empty. m_waitingForEnd stays false either way, so the first tap
    // starts a new range instead of extending this one. Selecting the end day turns the calendar
    // to its month.
    if (inside(options.start) && inside(options.end) && options.start <= options.end) {
        m_start = options.start;
        m_end = options.end;
        m_calendar->setSelectedDate(m_end);
    }
    showRange();
}

DateRangePicker *DateRangePicker::show(const Options &options, Chosen onChosen)
{
    auto *picker = new DateRangePicker(options, std::move(onChosen));
    kit::Overlay::present(picker, kit::Overlay::DialogOptions());
    return picker;
}

// With no range open, tapping the 10th and then the 15th gives 10 to 15. Tapping the 10th and then
// the 7th moves the start to the 7th and still waits for an end. The same day twice gives a
// one-day range with a span of 0, and a tap after a complete range starts over.
void DateRangePicker::pick(const QDate &day)
{
    // pick is public, so the limits are checked here as well as in the calendar. An invalid
    // lastDay sorts before every real day and would make each tap be ignored; an invalid firstDay
    // sets no lower limit.
    if (!day.isValid() || day < m_options.firstDay || day > m_options.lastDay)
        return;
    if (!m_waitingForEnd || day < m_start) {
        m_start = day;
        // The old end has to go with the old start, or showRange would paint a band up to it and
        // leave confirm enabled.
        m_end = QDate();
        m_waitingForEnd = true;
    } else {
        m_end = day;
        m_waitingForEnd = false;
    }
    showRange();
}

void DateRangePicker::confirm()
{
    // The button is disabled in this state, but confirm can also be called directly.
    if (!m_start.isValid() || !m_end.isValid())
        return;
    // The days and the callback are moved into locals before the dismissal, because the picker may
    // not outlive it. Nothing after that call may touch a member.
    const QDate start = m_start, end = m_end;
    Chosen chosen = std::move(m_onChosen);
    kit::Overlay::dismiss(this);
    if (chosen)
        chosen(start, end);
}

void DateRangePicker::cancel() { kit::Overlay::dismiss(this); }

void DateRangePicker::showRange()
{
    const QxColorConfig colors;
    // A null date clears the formats of all days. The calendar keeps a format per day, so without
    // this the previous band would stay visible. It wipes the grey days too, which is why they are
    // set again right after it.
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
    greyUnreachableDays();
    if (m_start.isValid()) {
        // The first and last day in the accent, the days between in a lighter shade of it.
        QColor between = QColor::fromRgba(kAccent);
        // 0x4D is 77 of 255, so the band shows the accent at about 30 percent.
        between.setAlpha(0x4D);
        // The calendar draws weekends red: inside the band every day takes the text colour.
        QTextCharFormat inside;
        inside.setBackground(between);
        inside.setForeground(colors.color33);
        QTextCharFormat ends;
        ends.setBackground(QColor::fromRgba(kAccent));
        ends.setForeground(QColor::fromRgba(kDateRangeOnAccent));
        // While the end is still open the start stands in for it, so the loop runs once and paints
        // that single day as an end.
        const QDate last = m_end.isValid() ? m_end : m_start;
        for (QDate d = m_start; d <= last; d = d.addDays(1))
            m_calendar->setDateTextFormat(d, d == m_start || d == last ? ends : inside);
    }
    const QString from = m_start.isValid() ? m_start.toString(kDatePattern) : QString();
    const QString to = m_end.isValid() ? m_end.toString(kDatePattern) : QString();
    m_rangeLabel->setText(from + QStringLiteral(" ~ ") + to);
    const bool complete = m_start.isValid() && m_end.isValid();
    m_confirm->setEnabled(complete);
    // A range the caller's rule will refuse is shown in the fall colour before confirming.
    QPalette pal = m_rangeLabel->palette();
    pal.setColor(QPalette::WindowText,
                 complete && !m_options.rule.allows(m_start, m_end) ? QColor(0xFF27BB81)
                                                                    : colors.color33);
    m_rangeLabel->setPalette(pal);
}

void DateRangePicker::greyUnreachableDays()
{
    // The calendar refuses the days outside the selectable ones but draws them like the others.
    QTextCharFormat unreachable;
    unreachable.setForeground(QxColorConfig().color06);
    // One page has 42 cells, so a page with a selectable day on it cannot reach further out than
    // this. With a last day of 31 March, the days from 1 April to 12 May turn grey. The formats
    // last only until the next reset in showRange, which therefore calls this each time.
    for (int i = 1; i <= kDateRangePageDays; ++i) {
        if (m_options.lastDay.isValid())
            m_calendar->setDateTextFormat(m_options.lastDay.addDays(i), unreachable);
        if (m_options.firstDay.isValid())
            m_calendar->setDateTextFormat(m_options.firstDay.addDays(-i), unreachable);
    }
}
