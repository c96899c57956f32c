/*
 * Drives the drag-to-scroll helper with simulated mouse events. A left press on the content is
 * held back until the gesture is known: moving far enough scrolls the area and clicks nothing,
 * while a release before that hands the press on as a click. The tests read the result from the
 * scroll bar, from signal spies and from a widget that logs its events. The last test repeats this
 * on a list and a table, whose scroll bars count in different units.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "kit/drag_scroll.h"
#include "test_support.h"

namespace {

// Logs the pointer events that reach it.
class PointerLog : public QWidget
{
public:
    using QWidget::QWidget;
    QList<QEvent::Type> seen;

protected:
    // The base class is not called: QWidget's handler ignores the event, which would then travel
    // on to the parent.
    void mousePressEvent(QMouseEvent *) override { seen << QEvent::MouseButtonPress; }
    void mouseReleaseEvent(QMouseEvent *) override { seen << QEvent::MouseButtonRelease; }
    // QWidget passes a double click to mousePressEvent by default, which would log it as one more
    // press.
    void mouseDoubleClickEvent(QMouseEvent *) override { seen << QEvent::MouseButtonDblClick; }
    void mouseMoveEvent(QMouseEvent *) override { seen << QEvent::MouseMove; }
};

// A 200 × 200 scroll area over a column of 20 buttons 50 px high, a line edit and a pointer
// log at the top.
class DragScrollTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area.resize(200, 200);
        area.setWidgetResizable(true);
        auto *rows = new QWidget;
        auto *column = new QVBoxLayout(rows);
        column->setContentsMargins(0, 0, 0, 0);
        // Without margins or gaps the 22 rows of 50 px make 1100 px, so the 120 px drag below is
        // not cut short by the end of the scroll range.
        column->setSpacing(0);
        log = new PointerLog;
        log->setFixedHeight(50);
        // Without tracking, Qt does not deliver a move with no button down, and the hover check
        // would see nothing.
        log->setMouseTracking(true);
        column->addWidget(log);
        edit = new QLineEdit(QStringLiteral("some text"));
        edit->setFixedHeight(50);
        column->addWidget(edit);
        for (int i = 0; i < 20; ++i) {
            auto *button = new QPushButton(QString::number(i));
            button->setFixedHeight(50);
            column->addWidget(button);
            buttons << button;
        }
        area.setWidget(rows);
        kit::DragScroll::enable(&area);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    }
    // Press on `w` at `at`, move in steps of 10 px by `by`, release. The moves and the
    // release are placed on `still` (a widget the content does not move): under a real
    // pointer the widget pressed moves with the content, the pointer does not.
    static void drag(QWidget *w, QPoint at, QPoint by, QWidget *still = nullptr)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        if (!still)
            still = w;
        // Mapped before the first move, while `w` has not yet been scrolled away from the pointer.
        const QPoint from = still->mapFromGlobal(w->mapToGlobal(at));
        // One move per 10 px of the longer axis: (0, -120) gives 12 moves and (3, 200) gives 20.
        // At least one keeps the division below valid, and the last move lands exactly on `from +
        // by`.
        const int steps = std::max(1, std::max(std::abs(by.x()), std::abs(by.y())) / 10);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(still, from + by * i / steps);
        QTest::mouseRelease(still, Qt::LeftButton, {}, from + by);
    }
    int value() const { return area.verticalScrollBar()->value(); }

    QScrollArea area;
    PointerLog *log = nullptr;
    QLineEdit *edit = nullptr;
    QList<QPushButton *> buttons;
};

TEST_F(DragScrollTest, ADragMovesTheContentByTheDistanceAndClicksNothing)
{
    QSignalSpy pressed(buttons[2], &QPushButton::pressed);
    QSignalSpy clicked(buttons[2], &QPushButton::clicked);
    const QPoint on = buttons[2]->rect().center();
    drag(buttons[2], on, QPoint(0, -120), area.viewport());
    EXPECT_EQ(value(), 120);
    // Back down past the top: the content stops at its start.
    drag(buttons[4], buttons[4]->rect().center(), QPoint(3, 200), area.viewport());
    // The pull of 200 px from 120 would end at -80; the scroll bar's minimum holds it at 0.
    EXPECT_EQ(value(), 0);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(DragScrollTest, APressWithoutADragIsAClickOnTheWidgetUnderIt)
{
    struct Case
    {
        const char *name;
        QPoint move;
        int clicks;
    };
    // The second move is 5 px long, though its two axes add up to 7; the third is 6 px straight up
    // and must already scroll by 6. A threshold on the sum of the axes could not satisfy both.
    const Case cases[] = {
        { "still", QPoint(0, 0), 1 },
        { "within the threshold", QPoint(3, 4), 1 },
        { "just past it", QPoint(0, -6), 0 },
    };
    for (const Case &c : cases) {
        area.verticalScrollBar()->setValue(0);
        QSignalSpy clicked(buttons[1], &QPushButton::clicked);
        QPushButton *b = buttons[1];
        const QPoint at = b->rect().center();
        QTest::mousePress(b, Qt::LeftButton, {}, at);
        EXPECT_FALSE(b->isDown()) << c.name; // held until the gesture is known
        QTest::mouseMove(b, at + c.move);
        QTest::mouseRelease(b, Qt::LeftButton, {}, at + c.move);
        EXPECT_EQ(clicked.count(), c.clicks) << c.name;
        EXPECT_EQ(value(), c.clicks ? 0 : -c.move.y()) << c.name;
        EXPECT_FALSE(b->isDown()) << c.name;
    }
}

TEST_F(DragScrollTest, WhatTheGestureDoesNotOwnPassesAtOnce)
{
    const QPoint at = log->rect().center();
    // Hover.
    QMouseEvent hover(QEvent::MouseMove, at, log->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    // Marks the event as coming from the window system, like real pointer input. It goes through
    // notify() because sendEvent() would clear the mark again.
    QSpontaneKeyEvent::setSpontaneous(&hover);
    QApplication::instance()->notify(log, &hover);
    EXPECT_EQ(log->seen, QList { QEvent::MouseMove });
    // The right button (context menus).
    log->seen.clear();
    // The log is read before the release, so a press that was held back would show as an empty
    // list.
    QTest::mousePress(log, Qt::RightButton, {}, at);
    EXPECT_EQ(log->seen, QList { QEvent::MouseButtonPress });
    QTest::mouseRelease(log, Qt::RightButton, {}, at);
    // A press sent by code.
    log->seen.clear();
    QMouseEvent press(QEvent::MouseButtonPress, at, log->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent() leaves the event marked as not spontaneous, which is what tells it from pointer
    // input here.
    QCoreApplication::sendEvent(log, &press);
    EXPECT_EQ(log->seen, QList { QEvent::MouseButtonPress });
    QMouseEvent release(QEvent::MouseButtonRelease, at, log->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(log, &release);
    // A text field drags for itself: its press arrives at once and a drag selects.
    drag(edit, QPoint(5, 25), QPoint(0, 30) + QPoint(80, 0));
    EXPECT_FALSE(edit->selectedText().isEmpty());
    EXPECT_EQ(value(), 0);
}

TEST_F(DragScrollTest, ADoubleClickReachesTheWidgetInOrder)
{
    const QPoint at = log->rect().center();
    QTest::mousePress(log, Qt::LeftButton, {}, at);
    QTest::mouseRelease(log, Qt::LeftButton, {}, at);
    QTest::mousePress(log, Qt::LeftButton, {}, at);
    // The second press is still held at this point. It has to be let out before the double click,
    // or the widget would get the two in the wrong order.
    QTest::mouseDClick(log, Qt::LeftButton, {}, at);
    QTest::mouseRelease(log, Qt::LeftButton, {}, at);
    EXPECT_EQ(
        log->seen,
        (QList { QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                 QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease }));
}

TEST(DragScrollItemViews, RowsFollowThePointerAndAClickChoosesOne)
{
    // A list scrolling by items moves by whole rows; a table scrolling by pixels by pixels.
    QListWidget list;
    QTableWidget table(40, 2);
    for (int i = 0; i < 40; ++i) {
        list.addItem(QString::number(i));
        table.setItem(i, 0, new QTableWidgetItem(QString::number(i)));
    }
    // Both modes are set explicitly because the default depends on the style.
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (QAbstractItemView *view :
         { static_cast<QAbstractItemView *>(&list), static_cast<QAbstractItemView *>(&table) }) {
        view->resize(200, 200);
        kit::DragScroll::enable(view);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        QSignalSpy clicked(view, &QAbstractItemView::clicked);
        const int rowHeight = view->visualRect(view->model()->index(0, 0)).height();
        const bool perItem = view->verticalScrollMode() == QAbstractItemView::ScrollPerItem;
        QWidget *port = view->viewport();
        const QPoint at = view->visualRect(view->model()->index(3, 0)).center();
        QTest::mousePress(port, Qt::LeftButton, {}, at);
        for (int dy = 10; dy <= 3 * rowHeight; dy += 10)
            QTest::mouseMove(port, at - QPoint(0, dy));
        // Completes the three rows when the height is no multiple of 10: at 17 px the loop stops
        // at 50 and this move reaches 51.
        QTest::mouseMove(port, at - QPoint(0, 3 * rowHeight));
        QTest::mouseRelease(port, Qt::LeftButton, {}, at - QPoint(0, 3 * rowHeight));
        EXPECT_EQ(view->verticalScrollBar()->value(), perItem ? 3 : 3 * rowHeight);
        EXPECT_EQ(clicked.count(), 0);
        EXPECT_FALSE(view->selectionModel()->hasSelection());

        // The same spot showed row 3 before the drag; with three rows scrolled away it now shows
        // row 6.
        QTest::mouseClick(port, Qt::LeftButton, {}, at);
        ASSERT_EQ(clicked.count(), 1);
        EXPECT_EQ(clicked.at(0).at(0).toModelIndex().row(), 6);
    }
}

} // namespace
