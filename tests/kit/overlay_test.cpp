#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "kit/overlay.h"
#include "test_support.h"

namespace {
class OverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(800, 600);
        window.show();
    }
    QLabel *panel(const QString &text)
    {
        auto *label = new QLabel(text);
        label->setFixedSize(200, 100);
        return label;
    }
    QWidget window;
    kit::Overlay overlay{ &window };
};
} // namespace

TEST_F(OverlayTest, DialogsStackCentredAndCloseTopToBottom)
{
    QPointer<QLabel> a = panel("a"), b = panel("b");
    overlay.showDialog(a);
    overlay.showDialog(b);
    EXPECT_EQ(overlay.dialogCount(), 2);
    EXPECT_EQ(overlay.topDialog(), b);
    EXPECT_EQ(b->mapTo(&window, QPoint(0, 0)), QPoint(300, 250));
    EXPECT_TRUE(overlay.closeTop());
    testsupport::drainEvents();
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(overlay.topDialog(), a);
    overlay.closeAll();
    testsupport::drainEvents();
    EXPECT_TRUE(a.isNull());
    EXPECT_FALSE(overlay.closeTop());
}

TEST_F(OverlayTest, TapOutsideClosesOnlyDialogsThatAllowIt)
{
    QPointer<QLabel> modal = panel("confirm");
    overlay.showDialog(modal, { false });
    QTest::mouseClick(modal->parentWidget(), Qt::LeftButton, {}, QPoint(3, 3));
    testsupport::drainEvents();
    EXPECT_EQ(overlay.dialogCount(), 1);

    // A tap on the panel itself never closes it.
    QPointer<QLabel> loose = panel("settings");
    overlay.showDialog(loose, { true });
    QTest::mouseClick(loose, Qt::LeftButton, {}, QPoint(10, 10));
    testsupport::drainEvents();
    EXPECT_EQ(overlay.dialogCount(), 2);
    QTest::mouseClick(loose->parentWidget(), Qt::LeftButton, {}, QPoint(3, 3));
    testsupport::drainEvents();
    EXPECT_EQ(overlay.dialogCount(), 1);
    EXPECT_TRUE(loose.isNull());
}

TEST_F(OverlayTest, CloseTopLeavesTheLoadingIndicatorOfARunningRequest)
{
    overlay.showDialog(panel("form"));
    overlay.showLoading();
    EXPECT_TRUE(overlay.isLoading());
    overlay.closeTop();
    EXPECT_TRUE(overlay.isLoading());
    overlay.closeAll();
    EXPECT_TRUE(overlay.isLoading());
    overlay.dismissLoading();
    EXPECT_FALSE(overlay.isLoading());
}

TEST_F(OverlayTest, OnePopupAtATimeAnchoredBelowAndClosedByATapOutside)
{
    auto *anchor = new QPushButton("anchor", &window);
    anchor->setGeometry(100, 50, 80, 30);
    anchor->show();
    QPointer<QLabel> first = panel("first");
    overlay.showPopup(first, anchor);
    EXPECT_EQ(first->mapTo(&window, QPoint(0, 0)), QPoint(100, 80));
    QPointer<QLabel> second = panel("second");
    overlay.showPopup(second, anchor);
    testsupport::drainEvents();
    EXPECT_TRUE(first.isNull()) << "a new pop-up replaces the old one";
    EXPECT_EQ(overlay.popup(), second);

    // Kept inside the window near the right edge.
    anchor->move(750, 50);
    QPointer<QLabel> third = panel("third");
    overlay.showPopup(third, anchor);
    EXPECT_EQ(third->mapTo(&window, QPoint(0, 0)).x(), 600);

    QTest::mouseClick(third->parentWidget(), Qt::LeftButton, {}, QPoint(5, 500));
    testsupport::drainEvents();
    EXPECT_EQ(overlay.popup(), nullptr);
    EXPECT_TRUE(third.isNull());
}

TEST_F(OverlayTest, ToastsStackAndExpire)
{
    overlay.toast("one", 30);
    overlay.toast("two", 30);
    EXPECT_EQ(overlay.visibleToastCount(), 2);
    EXPECT_EQ(overlay.lastToast(), "two");
    EXPECT_TRUE(testsupport::waitUntil([&] { return overlay.visibleToastCount() == 0; }, 2000));
}
