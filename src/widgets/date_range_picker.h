#pragma once
// A modal panel for choosing a range of days: a month calendar limited to a first and last
// selectable day (the days outside drawn greyed), two taps for the first and last day of the
// range, and cancel / confirm, in the confirm gold as its accent.
// The span rule (most days, and whether exactly that many pass) is counted in calendar days,
// so a change of daylight-saving time inside the range does not move it.

#include <QDate>
#include <QLocale>
#include <QWidget>
#include <functional>

class QCalendarWidget;
class QLabel;
class QPushButton;

class DateRangePicker : public QWidget
{
    Q_OBJECT
public:
    struct SpanRule
    {
        int maxDays = 30; // days from the first to the last day (end − start)
        bool maxAllowed = true; // whether a span of exactly maxDays passes
        bool allows(const QDate &start, const QDate &end) const;
    };
    struct Options
    {
        QDate firstDay; // first selectable day
        QDate lastDay; // last selectable day
        QDate start; // the range shown when the picker opens
        QDate end;
        QLocale locale = QLocale(QLocale::Chinese, QLocale::China);
        SpanRule rule;
        QString cancelText; // already translated
        QString confirmText;
    };
    // Runs with the chosen range on confirm; never when the picker is cancelled.
    using Chosen = std::function<void(const QDate &start, const QDate &end)>;

    static constexpr int kWidth = 350;
    static constexpr int kHeight = 500;
    static constexpr QRgb kAccent = 0xFFF4B019;

    DateRangePicker(const Options &options, Chosen onChosen, QWidget *parent = nullptr);
    // Shows a picker centred in the window on a mask of its own; a tap outside cancels it.
    static DateRangePicker *show(const Options &options, Chosen onChosen);

    const Options &options() const { return m_options; }
    QDate start() const { return m_start; }
    QDate end() const { return m_end; }
    // A tap on a day: the first tap (or a tap before the first day) starts a range, the next
    // one ends it. Days outside the selectable ones are ignored.
    void pick(const QDate &day);
    void confirm();
    void cancel();
    QCalendarWidget *calendar() const { return m_calendar; }

private:
    void showRange();
    void greyUnreachableDays();

    Options m_options;
    Chosen m_onChosen;
    QDate m_start;
    QDate m_end;
    bool m_waitingForEnd = false;
    QCalendarWidget *m_calendar = nullptr;
    QLabel *m_rangeLabel = nullptr;
    QPushButton *m_confirm = nullptr;
};
