/*
 * Drives five small widgets with synthetic mouse and hover events, or with page switches, and
 * checks what a user would notice: callbacks fired, icon, cursor, tool tip, size and kept input.
 * The callbacks write into locals captured by reference, so each such local is declared before the
 * widget that holds the callback and outlives it. Events are delivered directly, so a result can
 * be read on the next line.
 */
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include "test_support.h"
#include "widgets/keep_alive_page.h"
#include "widgets/qx_click_image_and_title_btn.h"
#include "widgets/qx_click_image_top_title_btn.h"
#include "widgets/qx_icon_button.h"
#include "widgets/radio_list_tile_super.h"

namespace {
// Sends the enter or leave event straight to the widget, so the result does not depend on where
// the real pointer is. sendEvent() returns after the handler has run, which lets the caller check
// the icon at once.
void hover(QWidget *w, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(w, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(w, &leave);
    }
}
} // namespace

TEST(RadioListTileSuperTest, ReportsOnlyAChangeOfValue)
{
    QList<int> changes;
    RadioListTileSuper checked(
        1, 1, [&](int v) { changes << v; }, QStringLiteral("港股"));
    RadioListTileSuper other(
        2, 1, [&](int v) { changes << v; }, QStringLiteral("沪深"));
    // The rows need a real size before the clicks below: the point (100, 15) has to fall inside
    // the 120 x 30 row.
    for (RadioListTileSuper *row : { &checked, &other }) {
        row->resize(120, 30);
        row->show();
    }
    EXPECT_TRUE(checked.isChecked());
    // The row's own value equals the group value, 1, so neither the mark nor the title has a
    // change to report.
    QTest::mouseClick(&checked, Qt::LeftButton, {}, checked.markRect().center());
    QTest::mouseClick(checked.titleView(), Qt::LeftButton);
    EXPECT_TRUE(changes.isEmpty());

    // Clicking reports the value but leaves the group value at 1, so the second click is a change
    // again and the list holds 2 twice.
    QTest::mouseClick(&other, Qt::LeftButton, {}, other.markRect().center());
    QTest::mouseClick(&other, Qt::LeftButton, {}, QPoint(100, 15));
    EXPECT_EQ(changes, (QList<int> { 2, 2 }));
    EXPECT_FALSE(other.isChecked()); // the owner redraws with the new group value
    other.setGroupValue(2);
    EXPECT_TRUE(other.isChecked());
}

TEST(QxIconButtonTest, ImageFollowsSelectionAndMouse)
{
    BtnInfo info { .title = "刷新",
                   .image = "n.png",
                   .selectedImage = "s.png",
                   .hoverImage = "h.png",
                   .selectedHoverImage = "sh.png",
                   .isSelected = true };
    int taps = 0;
    QxIconButton button(info, [&] { ++taps; });
    button.resize(24, 24);
    button.show();
    EXPECT_EQ(button.icon(), "s.png");
    hover(&button, true);
    EXPECT_EQ(button.icon(), "sh.png");
    hover(&button, false);
    EXPECT_EQ(button.icon(), "s.png");
    EXPECT_EQ(button.toolTip(), "刷新");
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(taps, 1);

    // The pointer has left by now, so setInfo() must bring back the plain image, and the hover
    // image only after the next enter. The cleared title must also remove the old tool tip.
    info.isSelected = false;
    info.title.clear();
    button.setInfo(info);
    EXPECT_EQ(button.icon(), "n.png");
    hover(&button, true);
    EXPECT_EQ(button.icon(), "h.png");
    EXPECT_TRUE(button.toolTip().isEmpty());
}

TEST(QxClickImageAndTitleBtnTest, TapAnywhereOnlyWithACallback)
{
    // Without a callback the button keeps the arrow cursor; the hand cursor is the sign that a tap
    // does something.
    QxClickImageAndTitleBtn idle("assets/images/none.png", QSize(80, 30), "下单", Qt::yellow);
    idle.resize(idle.sizeHint());
    idle.show();
    EXPECT_EQ(idle.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(&idle, Qt::LeftButton); // nothing to call, nothing happens
    EXPECT_GE(idle.width(), 80);
    EXPECT_GE(idle.height(), 30);

    int taps = 0;
    QxClickImageAndTitleBtn live("assets/images/none.png", QSize(200, 30), "已连接", Qt::green,
                                 [&] { ++taps; });
    live.resize(live.sizeHint());
    live.show();
    EXPECT_EQ(live.size(), QSize(200, 30));
    EXPECT_EQ(live.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&live, Qt::LeftButton, {}, QPoint(3, 3)); // an empty corner
    EXPECT_EQ(taps, 1);

    // A long title widens the box past its minimum, with 10 px on each side.
    QxClickImageAndTitleBtn wide("", QSize(20, 20), QString(30, u'W'), Qt::white);
    // The bound is 220 px against a minimum of 20, so only the measured width of the 30 letters
    // can carry the hint past it.
    EXPECT_GT(wide.sizeHint().width(), 20 + 20 * 10);
}

TEST(QxClickImageTopTitleBtnTest, FixedWidthColumnAndTap)
{
    int taps = 0;
    QxClickImageTopTitleBtn button("assets/images/none.png", "开户", [&] { ++taps; });
    button.resize(button.sizeHint());
    button.show();
    EXPECT_EQ(button.width(), 73);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(taps, 1);
}

TEST(KeepAlivePageTest, PagesKeepScrollAndInputAcrossSwitches)
{
    QStackedWidget view;
    auto *scroll = new QScrollArea;
    auto *content = new QWidget;
    // 3000 px of content in a view 400 px high leaves a scroll range well beyond 1234; with a
    // shorter page the scroll bar would clamp the value and the later comparison would fail.
    content->setFixedSize(300, 3000);
    auto *input = new QLineEdit(content);
    scroll->setWidget(content);
    auto *first = new KeepAlivePage(scroll);
    view.addWidget(first);
    view.addWidget(new KeepAlivePage(new QLabel("other")));
    view.resize(320, 400);
    view.show();

    scroll->verticalScrollBar()->setValue(1234);
    input->setText("typed");
    // Going to the other page hides the first one. The same scroll area must still be there on
    // return, with its position and typed text untouched.
    view.setCurrentIndex(1);
    testsupport::drainEvents();
    view.setCurrentIndex(0);
    testsupport::drainEvents();
    EXPECT_EQ(first->page(), scroll);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 1234);
    EXPECT_EQ(input->text(), "typed");
}
