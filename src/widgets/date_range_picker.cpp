#include "widgets/date_range_picker.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"

namespace {
const QString kDatePattern = QStringLiteral("yyyy-MM-dd");
}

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
    setPalette(pal);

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
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateRangePicker::pick);
    column->addWidget(m_calendar, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancelButton = new QPushButton(options.cancelText, this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(cancelButton, &QPushButton::clicked, this, &DateRangePicker::cancel);
    m_confirm = new QPushButton(options.confirmText, this);
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    connect(m_confirm, &QPushButton::clicked, this, &DateRangePicker::confirm);
    buttons->addWidget(cancelButton);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);

    auto inside = [&](const QDate &d) {
        return d.isValid() && d >= options.firstDay && d <= options.lastDay;
    };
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

void DateRangePicker::pick(const QDate &day)
{
    if (!day.isValid() || day < m_options.firstDay || day > m_options.lastDay)
        return;
    if (!m_waitingForEnd || day < m_start) {
        m_start = day;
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
    if (!m_start.isValid() || !m_end.isValid())
        return;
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
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
    if (m_start.isValid()) {
        QTextCharFormat marked;
        marked.setBackground(colors.color14);
        const QDate last = m_end.isValid() ? m_end : m_start;
        for (QDate d = m_start; d <= last; d = d.addDays(1))
            m_calendar->setDateTextFormat(d, marked);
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
