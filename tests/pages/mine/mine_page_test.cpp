/*
 * Tests the mine page's sub-tabs and the height of its top row in a logged-in session. Clicking a
 * tab segment changes the controller's selected type, which moves the page view and builds the
 * sub-page if it is not there yet. The controller outlives a single page, so a second page picks
 * up the same tab.
 */
#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QTest>

#include "mine_fixture.h"
#include "pages/mine/mine_page.h"
#include "pages/mine/my_account_page.h"
#include "widgets/button_switch_page.h"

namespace {

using testsupport::drainEvents;

class MinePageTest : public MineFixture
{ };

TEST_F(MinePageTest, SubTabsAreBuiltAtTheirFirstVisitAndKept)
{
    startAs(kDemo);
    auto *page = new MinePage;
    show(page);
    ButtonSwitchPage *tabs = page->tabSwitch();
    EXPECT_EQ(tabs->segmentCount(), 3);
    EXPECT_EQ(tabs->params().itemWidth, 185);
    EXPECT_EQ(page->pageView()->currentIndex(), 0);
    QWidget *flow = page->subPage(0);
    ASSERT_NE(flow, nullptr) << "the capital flow is built with the page";
    EXPECT_EQ(page->subPage(2), nullptr) << "the card list waits for its first visit";

    QTest::mouseClick(tabs->segment(2), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(page->logic()->state().listSelectedType, 2);
    EXPECT_EQ(page->pageView()->currentIndex(), 2);
    QWidget *cards = page->subPage(2);
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(cards->isVisibleTo(page));
    EXPECT_EQ(tabs->index(), 2);

    // The first click hits the segment already selected, which must not rebuild its page.
    QTest::mouseClick(tabs->segment(2), Qt::LeftButton);
    QTest::mouseClick(tabs->segment(0), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(page->subPage(0), flow) << "the same page comes back";
    EXPECT_EQ(page->subPage(2), cards);
    // Going from tab 0 to tab 2 and back does not build the one between.
    EXPECT_EQ(page->subPage(1), nullptr);

    // A second mine page (the route) adopts the controller and its sub-tab.
    page->logic()->changeListType(1);
    drainEvents();
    auto *again = new MinePage;
    EXPECT_EQ(again->logic(), page->logic());
    EXPECT_EQ(again->tabSwitch()->index(), 1);
    delete again;
}

TEST_F(MinePageTest, TopRowKeepsSixtyPercentOfTheWindowHeight)
{
    startAs(kDemo);
    // Set before show(), which copies the window's size to the page: 800 * 0.6 = 480.
    m_window.resize(1200, 800);
    auto *page = new MinePage;
    show(page);
    EXPECT_EQ(page->topRow()->height(), 480);
    // show() laid the page out only once, yet the row has to follow the window: 1000 * 0.6 = 600.
    m_window.resize(1200, 1000);
    drainEvents();
    EXPECT_EQ(page->topRow()->height(), 600);
    QWidget *finance = page->findChild<QWidget *>("FinanceApplyPage");
    ASSERT_NE(finance, nullptr);
    EXPECT_EQ(finance->width(), MinePage::kFinanceWidth);
    EXPECT_NE(page->accountPanel(), nullptr);
}

} // namespace
