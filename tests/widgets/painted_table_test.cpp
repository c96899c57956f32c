/*
 * Drives a painted table over a 6000-row model and checks its scroll geometry, its repaints and
 * the signals it sends for wheel, pointer and keys. The fixture sets the view to 250 px by ten
 * rows, and the offsets expected below follow from that. The geometry test never shows the table;
 * the tests that count frames, send input or read pixels show it and drain events first, so that
 * start-up events are handled before anything is measured.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QWheelEvent>

#include "kit/clock.h"
#include "test_support.h"
#include "widgets/painted_table.h"

namespace {

const QColor kRise = QColor::fromRgba(TextChangeAnimation::kRiseRed);

class PaintedTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only rows 0 to 59 get items. The others exist just as rows, which is enough for the
        // scroll range and for offsets far down the list.
        m_model.setRowCount(6000);
        m_model.setColumnCount(3);
        for (int r = 0; r < 60; ++r)
            for (int c = 0; c < 3; ++c)
                setCell(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
        m_table.setModel(&m_model);
        // Three columns of 100 px in a table 250 px wide leave 50 px to scroll sideways. The 368
        // px of rows at 36.8 px each make exactly ten.
        m_table.setColumns({ { 0, 100, Qt::AlignLeft, "A" },
                             { 1, 100, Qt::AlignRight, "B" },
                             { 2, 100, Qt::AlignRight, "C" } });
        // 10 rows visible.
        m_table.resize(250, PaintedTable::kHeaderHeight + PaintedTable::kLineHeight + 368
                                + PaintedTable::kStripHeight);
    }
    void setCell(int row, int column, const QString &text, QColor color = Qt::gray)
    {
        auto *item = new QStandardItem(text);
        // The colour is set while the item is still outside the model, so nothing is reported for
        // a half-made cell. setItem() then takes ownership and deletes the item it replaces.
        item->setData(color, Qt::ForegroundRole);
        m_model.setItem(row, column, item);
    }
    void showTable()
    {
        m_table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_table));
        testsupport::drainEvents();
    }

    // Declared before the table and so destroyed after it: the table never outlives the model it
    // shows.
    QStandardItemModel m_model;
    PaintedTable m_table;
};

TEST_F(PaintedTableTest, RowsSitAtFractionalOffsetsFarDownTheList)
{
    EXPECT_DOUBLE_EQ(m_table.rowsHeight(), 368);
    const double top = m_table.rowsArea().top();
    // Row 5000 starts at 5000 * 36.8 = 184000 px, so this offset puts it at the top edge of the
    // rows area. A point 36.9 px below that edge is just past one row height and belongs to row
    // 5001.
    m_table.setVerticalOffset(5000 * 36.8);
    EXPECT_EQ(m_table.rowAt(QPointF(10, top + 1)), 5000);
    EXPECT_EQ(m_table.rowAt(QPointF(10, top + 36.9)), 5001);
    EXPECT_NEAR(m_table.cellRect(5000, 0).top(), top + 0.4, 1e-6);
    // Ten rows fit from 5000 on, so the second number is one past the last of them, 5009.
    EXPECT_EQ(m_table.visibleRows(), (std::pair<qint64, qint64> { 5000, 5010 }));
    // Clamped at the end of the list.
    m_table.setVerticalOffset(1e9);
    // 220800 - 368 = 220432, the offset at which the last row touches the bottom of the view.
    EXPECT_DOUBLE_EQ(m_table.verticalOffset(), 6000 * 36.8 - 368);
    m_table.setVerticalOffset(-5);
    EXPECT_DOUBLE_EQ(m_table.verticalOffset(), 0);
}

TEST_F(PaintedTableTest, ChangedCellsAreReadOncePerFrameAndOnlyOnScreen)
{
    // Pins the clock, which is static state shared with other tests, until the empty source is set
    // in the last line.
    kit::Clock::fix(QDateTime::fromMSecsSinceEpoch(1765700000000));
    showTable();
    const qint64 paints = m_table.paintCount();
    // Neutral changes: their sweeps show no band, so no animation frames follow.
    for (int i = 0; i < 20; ++i)
        setCell(2, 1, QStringLiteral("v%1").arg(i));
    setCell(3, 2, QStringLiteral("x"));
    setCell(40, 2, QStringLiteral("off screen"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_table.paintCount() > paints; }));
    // Leaves time for surplus frames to turn up: the 21 changes on screen must still add up to one
    // repaint.
    testsupport::pause(60);
    EXPECT_EQ(m_table.paintCount(), paints + 1) << "one repaint for the frame";
    EXPECT_TRUE(m_table.animation().isSweeping(PaintedTable::cellKey(2, 1)));
    EXPECT_TRUE(m_table.animation().isSweeping(PaintedTable::cellKey(3, 2)));
    // Rows 0 to 9 are on screen, so the change in row 40 leaves no entry in the animation at all.
    EXPECT_FALSE(m_table.animation().hasCell(PaintedTable::cellKey(40, 2)));

    // A red change: the band is drawn frame by frame while it sweeps.
    const qint64 before = m_table.paintCount();
    setCell(4, 1, QStringLiteral("up"), kRise);
    // Waits for at least three further paints, since a single one for the new text would not prove
    // that the band moves.
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_table.paintCount() > before + 2; }));
    EXPECT_TRUE(m_table.animation().isSweeping(PaintedTable::cellKey(4, 1)));
    kit::Clock::setSource({});
}

TEST_F(PaintedTableTest, WheelReportsScrollEndsAndTheStripThumbScrollsSideways)
{
    QSignalSpy ends(&m_table, &PaintedTable::scrollEnded);
    showTable();
    // One notch down, which the table answers with three rows, 110.4 px. The event has no scroll
    // phase and so no separate end follows it; the step itself has to count as a finished scroll.
    QWheelEvent wheel(QPointF(50, 100), m_table.mapToGlobal(QPointF(50, 100)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&m_table, &wheel);
    EXPECT_DOUBLE_EQ(m_table.verticalOffset(), 3 * 36.8);
    EXPECT_EQ(ends.size(), 1);

    // 300 px of columns in 250 px: dragging the thumb to the right end shows the last column.
    const QRectF thumb = m_table.thumbRect();
    const QPoint grab = thumb.center().toPoint();
    QTest::mousePress(&m_table, Qt::LeftButton, {}, grab);
    // Built by hand so that it carries the left button as still held while no button changes, as a
    // move in the middle of a drag does. The offset then stops at 300 - 250 = 50.
    QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(200, 0)),
                     m_table.mapToGlobal(QPointF(grab + QPoint(200, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_table, &move);
    QTest::mouseRelease(&m_table, Qt::LeftButton, {}, grab + QPoint(200, 0));
    EXPECT_DOUBLE_EQ(m_table.horizontalOffset(), 50);
    EXPECT_DOUBLE_EQ(m_table.cellRect(0, 0).left(), -50) << "rows follow the strip";
    EXPECT_EQ(ends.size(), 1) << "sideways scrolls are not scroll ends";
}

TEST_F(PaintedTableTest, PointerAndKeysAreReported)
{
    QSignalSpy pressed(&m_table, &PaintedTable::rowPressed);
    QSignalSpy released(&m_table, &PaintedTable::rowReleased);
    QSignalSpy keys(&m_table, &PaintedTable::keyPressed);
    showTable();
    // Row 3 covers 110.4 to 147.2 px below the top of the rows area, so a point about 120 px down
    // is well inside it.
    const QPoint onRow3(20, int(m_table.rowsArea().top() + 3 * 36.8 + 10));
    QTest::mouseClick(&m_table, Qt::LeftButton, {}, onRow3);
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed[0][0].toLongLong(), 3);
    ASSERT_EQ(released.size(), 1);
    EXPECT_EQ(released[0][0].toLongLong(), 3);
    QTest::mouseClick(&m_table, Qt::LeftButton, {}, QPoint(20, 10)); // header
    EXPECT_EQ(pressed.size(), 1);
    QTest::keyClick(&m_table, Qt::Key_F5);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys[0][0].toInt(), int(Qt::Key_F5));
}

// The colour the screen shows (the window's backing store, not a fresh rendering).
QColor shownAt(QWidget *window, QPoint pos)
{
    const QImage image
        = QGuiApplication::primaryScreen()->grabWindow(window->winId(), pos.x(), pos.y(), 1, 1)
              .toImage();
    // An invalid colour equals no real one, so a failed grab makes rowShows() below answer false
    // instead of passing by chance.
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

TEST_F(PaintedTableTest, EveryVerticalScrollReportsItsEndAndThePagingKeysScroll)
{
    QSignalSpy ends(&m_table, &PaintedTable::scrollEnded);
    showTable();
    auto *bar = m_table.findChild<QScrollBar *>(QStringLiteral("rowsScrollBar"));
    ASSERT_TRUE(bar && bar->isVisible());

    // A click on the track below the handle pages down and ends there.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
    EXPECT_GT(m_table.verticalOffset(), 0);
    EXPECT_EQ(ends.size(), 1);

    const double page = m_table.rowsHeight();
    struct KeyCase
    {
        Qt::Key key;
        std::function<double(double)> expected;
    };
    // The order matters, because each key has to move the table for its scroll end to be counted.
    // Page Up comes after Page Down so that a full page lies above it, and Home comes after End.
    const QList<KeyCase> keys {
        { Qt::Key_PageDown, [&](double before) { return before + page; } },
        { Qt::Key_PageUp, [&](double before) { return before - page; } },
        { Qt::Key_End, [&](double) { return m_table.maxVerticalOffset(); } },
        { Qt::Key_Home, [](double) { return 0.0; } },
    };
    QSignalSpy reported(&m_table, &PaintedTable::keyPressed);
    for (const KeyCase &c : keys) {
        const double before = m_table.verticalOffset();
        const qsizetype endsBefore = ends.size();
        QTest::keyClick(&m_table, c.key);
        EXPECT_DOUBLE_EQ(m_table.verticalOffset(), c.expected(before)) << c.key;
        EXPECT_EQ(ends.size(), endsBefore + 1) << c.key;
    }
    EXPECT_TRUE(reported.isEmpty()) << "the paging keys are the table's own";

    // A jump by the owner ends a scroll too; one that moves nothing does not.
    m_table.setVerticalOffset(500);
    // One end for the click on the track, four for the keys and one for this jump.
    EXPECT_EQ(ends.size(), 6);
    m_table.setVerticalOffset(500);
    EXPECT_EQ(ends.size(), 6);
}

TEST_F(PaintedTableTest, ARowWhoseSelectionChangedIsRepaintedWhole)
{
    showTable();
    const QColor selected(0xFF2A2A33), plain(0xFF1B1B1F);
    // Samples a point every 20 px, from x = 5 to 225, on a line just below the top of the row's
    // first cell. One wrong colour fails the row, so repainting single cells is not enough.
    const auto rowShows = [&](int row, const QColor &colour) {
        const int y = int(m_table.cellRect(row, 0).top()) + 2;
        for (int x = 5; x < m_table.width() - 15; x += 20)
            if (shownAt(&m_table, QPoint(x, y)) != colour)
                return false;
        return true;
    };
    // The role is set on the item in column 0 only, yet the whole row has to change.
    m_model.item(2, 0)->setData(true, PaintedTable::SelectedRole);
    ASSERT_TRUE(testsupport::waitUntil([&] { return rowShows(2, selected); }));

    // Moves the selection from row 2 to 3, then to 4 and to 5.
    for (int row = 2; row < 5; ++row) {
        m_model.item(row, 0)->setData(false, PaintedTable::SelectedRole);
        m_model.item(row + 1, 0)->setData(true, PaintedTable::SelectedRole);
        // Before the table's next frame a cell of each row is painted, as a price flash does.
        m_table.repaint(m_table.cellRect(row, 2).toAlignedRect());
        // repaint() paints at once, so column 2 already shows the new state while the other cells
        // may still show the old one. The table must not take the row as done because of that.
        m_table.repaint(m_table.cellRect(row + 1, 2).toAlignedRect());
        // The result is not asserted here; the two checks that follow tell which row failed.
        testsupport::waitUntil([&] { return rowShows(row + 1, selected) && rowShows(row, plain); });
        EXPECT_TRUE(rowShows(row + 1, selected)) << row + 1;
        EXPECT_TRUE(rowShows(row, plain)) << row;
    }
}

} // namespace
