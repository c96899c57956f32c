/*
 * Checks the rule that limits the length of a date range, and the dialog in which a range is
 * picked. The rule is tested on plain dates, including spans across daylight saving changes. The
 * dialog tests start from one common set of options, pick days through pick() or by clicking cells
 * of the Qt calendar, and then read the start, the end, the day formats or what the confirm
 * callback received. Theme and time zone are process-wide, so a test that changes one puts it back
 * before it ends.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <ctime>
#include <optional>

#include <QTableView>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "test_support.h"
#include "widgets/date_range_picker.h"
#include "widgets/image_loader.h"
#include "widgets_test_support.h"

namespace {

QDate day(int y, int m, int d) { return QDate(y, m, d); }

// The range starts out complete, with both ends on the last selectable day, so the first pick in a
// test begins a new range. The year and the month of lastDay also decide which page the calendar
// opens on: June 2024, the last one that can be reached.
DateRangePicker::Options juneOptions()
{
    DateRangePicker::Options options;
    options.firstDay = day(2023, 6, 1);
    options.lastDay = day(2024, 6, 15);
    options.start = day(2024, 6, 15);
    options.end = day(2024, 6, 15);
    options.cancelText = QStringLiteral("取消");
    options.confirmText = QStringLiteral("确定");
    return options;
}

struct SpanCase
{
    const char *name;
    // The first value is the limit in days, the second tells whether the limit itself may be
    // reached.
    DateRangePicker::SpanRule rule;
    QDate start, end;
    bool allowed;
};

TEST(DateRangePickerRule, CountsCalendarDaysWithTheGivenLimit)
{
    const DateRangePicker::SpanRule atMost30 { 30, true };
    const DateRangePicker::SpanRule under30 { 30, false };
    // The count is the difference between the dates, not the number of days touched. 1 to 31
    // January gives 30, which passes when the limit may be reached and fails when it may not; 30
    // January gives 29 and passes both. In the leap year 2024, 1 February to 2 March is 28 days to
    // the 29th plus 2, again exactly 30.
    const SpanCase cases[] = {
        { "one day", atMost30, day(2024, 1, 1), day(2024, 1, 1), true },
        { "31 days inclusive pass", atMost30, day(2024, 1, 1), day(2024, 1, 31), true },
        { "one more is refused", atMost30, day(2024, 1, 1), day(2024, 2, 1), false },
        { "leap February", atMost30, day(2024, 2, 1), day(2024, 3, 2), true },
        { "exactly the limit refused when it may not be reached", under30, day(2024, 1, 1),
          day(2024, 1, 31), false },
        { "one under the limit", under30, day(2024, 1, 1), day(2024, 1, 30), true },
        { "an open end never passes", atMost30, day(2024, 1, 1), QDate(), false },
    };
    for (const SpanCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rule.allows(c.start, c.end), c.allowed);
    }
}

TEST(DateRangePickerRule, DaylightSavingChangeDoesNotMoveTheCount)
{
    // qgetenv() returns a null array for an unset variable and an empty one for a variable set to
    // nothing. The restore step below depends on that difference.
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3"); // clocks go forward on 31 March 2024
    // The C library takes up the new TZ value only after this call.
    tzset();
    const DateRangePicker::SpanRule rule { 30, true };
    // 30 days that hold a 23-hour day: as a span of hours it is short of 30 × 24.
    EXPECT_TRUE(rule.allows(day(2024, 3, 20), day(2024, 4, 19)));
    // One day more is 31 days but only 31 × 24 - 1 = 743 hours. Whole days taken from hours would
    // give 30 and let the range through.
    EXPECT_FALSE(rule.allows(day(2024, 3, 20), day(2024, 4, 20)));
    // The autumn change gives a 25-hour day: 31 days stay refused.
    EXPECT_FALSE(rule.allows(day(2024, 10, 1), day(2024, 11, 1)));
    // These 30 days last 721 hours because of the 25-hour day, so a comparison with 30 × 24 = 720
    // hours would refuse a range that is allowed.
    EXPECT_TRUE(rule.allows(day(2024, 10, 1), day(2024, 10, 31)));
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    // Needed after the restore as well, or later tests in this process would go on with the zone
    // set above.
    tzset();
}

class DateRangePickerTest : public ::testing::Test
{
protected:
    // Handles what a picker left in the event queue, such as its own deferred deletion, before the
    // next test starts.
    void TearDown() override { testsupport::drainEvents(); }
};

TEST_F(DateRangePickerTest, OffersOnlyTheSelectableDaysInTheGivenLocale)
{
    DateRangePicker picker(juneOptions(), {});
    EXPECT_EQ(picker.calendar()->minimumDate(), day(2023, 6, 1));
    EXPECT_EQ(picker.calendar()->maximumDate(), day(2024, 6, 15));
    EXPECT_EQ(picker.calendar()->locale().language(), QLocale::Chinese);
    EXPECT_EQ(picker.start(), day(2024, 6, 15));
    EXPECT_EQ(picker.end(), day(2024, 6, 15));
    EXPECT_EQ(picker.findChild<QPushButton *>("cancelButton")->text(), QStringLiteral("取消"));
    EXPECT_EQ(picker.findChild<QPushButton *>("confirmButton")->text(), QStringLiteral("确定"));

    // Days outside the limits are ignored, not moved to the nearest allowed day. Had either pick
    // counted, a new range would have begun and the start would differ.
    picker.pick(day(2023, 5, 31)); // before the first selectable day
    picker.pick(day(2024, 6, 16)); // after the last
    EXPECT_EQ(picker.start(), day(2024, 6, 15));
}

// The cell of `date` on the calendar's page of that month.
QRect dayCell(QCalendarWidget *calendar, const QDate &date)
{
    // This is the name Qt gives the table inside QCalendarWidget. It is an internal detail and not
    // public API, so the lookup may find nothing; the caller then gets an empty rectangle.
    auto *view = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    if (!view)
        return {};
    // Days before the month's first are the previous month's: count from its "1".
    bool inMonth = false;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QModelIndex index = view->model()->index(row, column);
            // Weekday names in the header cells convert to 0 and so match no day.
            const int number = index.data().toInt();
            inMonth = inMonth || number == 1;
            // For 30 June the page shows 30 May first, and only the wait for the "1" keeps that
            // cell from being taken. The rectangle is in the calendar's coordinates, so callers
            // map it back to the viewport before they click.
            if (inMonth && number == date.day())
                return QRect(view->viewport()->mapTo(calendar, view->visualRect(index).topLeft()),
                             view->visualRect(index).size());
        }
    return {};
}

TEST_F(DateRangePickerTest, DaysPastTheLastSelectableOneAreGreyedAndRefused)
{
    for (const bool dark : { true, false }) {
        SCOPED_TRACE(dark ? "dark" : "light");
        widgetstest::useTheme(dark);
        // Built after the theme is chosen, so that the expected grey belongs to the theme of this
        // round.
        const QxColorConfig colors;
        DateRangePicker picker(juneOptions(), {});
        picker.setVisible(true);
        // The cells need a finished layout before their rectangles can be used as click targets.
        testsupport::drainEvents();
        QCalendarWidget *calendar = picker.calendar();
        // dayCell() looks only for day numbers on the page being shown and does not check the
        // month, so the wrong page would yield a wrong cell. These two checks stop the test before
        // that.
        ASSERT_EQ(calendar->yearShown(), 2024);
        ASSERT_EQ(calendar->monthShown(), 6);

        EXPECT_EQ(calendar->dateTextFormat(day(2024, 6, 16)).foreground().color(), colors.color06);
        EXPECT_EQ(calendar->dateTextFormat(day(2024, 6, 30)).foreground().color(), colors.color06);
        EXPECT_NE(calendar->dateTextFormat(day(2024, 6, 14)).foreground().color(), colors.color06);
        // Across the picker's own later changes of the marked range.
        picker.pick(day(2024, 6, 3));
        EXPECT_EQ(calendar->dateTextFormat(day(2024, 6, 20)).foreground().color(), colors.color06);

        const QRect later = dayCell(calendar, day(2024, 6, 20));
        ASSERT_FALSE(later.isEmpty());
        QTest::mouseClick(
            calendar->findChild<QTableView *>()->viewport(), Qt::LeftButton, {},
            calendar->findChild<QTableView *>()->viewport()->mapFrom(calendar, later.center()));
        EXPECT_EQ(picker.start(), day(2024, 6, 3));
        // The 3rd is waiting for its second day at this point, so an accepted click on the 20th
        // would have become the end of the range.
        EXPECT_FALSE(picker.end().isValid());
        const QRect earlier = dayCell(calendar, day(2024, 6, 10));
        QTest::mouseClick(
            calendar->findChild<QTableView *>()->viewport(), Qt::LeftButton, {},
            calendar->findChild<QTableView *>()->viewport()->mapFrom(calendar, earlier.center()));
        // The same kind of click on a selectable day does complete the range. This shows that the
        // click above reached the calendar and was refused, and did not simply miss.
        EXPECT_EQ(picker.end(), day(2024, 6, 10));
    }
    widgetstest::useTheme(true);
}

TEST_F(DateRangePickerTest, TheConfirmGoldIsTheAccent)
{
    DateRangePicker picker(juneOptions(), {});
    picker.setVisible(true);
    testsupport::drainEvents();
    const QColor gold = QColor::fromRgba(0xFFF4B019);
    EXPECT_EQ(picker.calendar()->palette().color(QPalette::Highlight), gold);
    // The range's ends and the confirm button are filled with it.
    EXPECT_EQ(picker.calendar()->dateTextFormat(day(2024, 6, 15)).background().color(), gold);
    auto *confirm = picker.findChild<QPushButton *>("confirmButton");
    // More gold pixels than four full rows of the button. The text covers part of the fill, so an
    // exact count is not asked for.
    EXPECT_GT(widgetstest::countColor(widgetstest::render(confirm), gold), confirm->width() * 4);
}

// The month arrows on the gold bar are the terminal's dark chevrons, not the platform's icons;
// the arrow past the last selectable month is inert.
TEST_F(DateRangePickerTest, MonthArrowsAreTheTerminalsPictures)
{
    DateRangePicker picker(juneOptions(), {});
    picker.setVisible(true);
    testsupport::drainEvents();
    const struct
    {
        const char *button;
        const char *picture;
    } arrows[] = { { "qt_calendar_prevmonth", "assets/images/calendar_icon_prev.png" },
                   { "qt_calendar_nextmonth", "assets/images/calendar_icon_next.png" } };
    for (const auto &arrow : arrows) {
        SCOPED_TRACE(arrow.button);
        auto *button = picker.calendar()->findChild<QToolButton *>(arrow.button);
        ASSERT_NE(button, nullptr);
        const QImage expected = ImageLoader::pixmap(arrow.picture, 16).toImage();
        // Two null images compare equal, so a picture that failed to load would otherwise pass the
        // comparison below.
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(button->icon().pixmap(QSize(16, 16)).toImage(), expected);
    }
    // The calendar opens on June 2024, the month of the last selectable day, so there is no next
    // month to go to.
    EXPECT_FALSE(picker.calendar()->findChild<QToolButton *>("qt_calendar_nextmonth")->isEnabled());
}

TEST_F(DateRangePickerTest, TwoTapsMakeTheRangeAndConfirmHandsItOver)
{
    // Stays empty until the callback runs, which tells "never called" apart from a call with
    // invalid dates.
    std::optional<std::pair<QDate, QDate>> chosen;
    auto *picker = new DateRangePicker(
        juneOptions(), [&](const QDate &s, const QDate &e) { chosen = std::make_pair(s, e); });
    auto *confirm = picker->findChild<QPushButton *>("confirmButton");

    // The initial range is already complete, so this tap drops it and begins a new one.
    picker->pick(day(2024, 5, 10));
    EXPECT_FALSE(confirm->isEnabled()); // only the first day so far
    picker->pick(day(2024, 5, 3)); // before the first tap: starts again from there
    EXPECT_EQ(picker->start(), day(2024, 5, 3));
    EXPECT_FALSE(picker->end().isValid());
    picker->pick(day(2024, 6, 2));
    EXPECT_TRUE(confirm->isEnabled());

    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->first, day(2024, 5, 3));
    EXPECT_EQ(chosen->second, day(2024, 6, 2));
}

TEST_F(DateRangePickerTest, CancelHandsNothingOver)
{
    int calls = 0;
    // The dialog deletes itself after a cancel, and QPointer turns null when that happens. A plain
    // pointer would be left dangling and could not be checked.
    QPointer<DateRangePicker> picker
        = new DateRangePicker(juneOptions(), [&](const QDate &, const QDate &) { ++calls; });
    // A complete range is picked first, so that cancelling really has something to withhold.
    picker->pick(day(2024, 6, 1));
    picker->pick(day(2024, 6, 3));
    QTest::mouseClick(picker->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
    testsupport::waitUntil([&] { return picker.isNull(); });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(picker.isNull());
}

TEST_F(DateRangePickerTest, ShowsCentredInTheWindowOverlay)
{
    QWidget window;
    window.resize(900, 600);
    // show() is given no window; the dialog appears in the overlay that exists at that moment, so
    // the overlay has to be created first.
    kit::Overlay overlay(&window);
    window.show();
    DateRangePicker *picker = DateRangePicker::show(juneOptions(), {});
    EXPECT_EQ(overlay.topDialog(), picker);
    EXPECT_EQ(picker->size(), QSize(350, 500));
    const QPoint centre = picker->mapTo(&window, picker->rect().center());
    // The tolerance covers integer rounding. A 350 wide dialog starts at (900 - 350) / 2 = 275 and
    // its centre is at 174, which gives 449 against 450.
    EXPECT_NEAR(centre.x(), window.width() / 2, 2);
    EXPECT_NEAR(centre.y(), window.height() / 2, 2);
    picker->cancel();
    testsupport::drainEvents();
    EXPECT_EQ(overlay.dialogCount(), 0);
}

} // namespace
