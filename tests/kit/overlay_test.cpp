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
    kit::Overlay overlay { &window };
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

namespace {
QLabel *newestToast(QWidget &window)
{
    const auto toasts = window.findChildren<QLabel *>("kitToast", Qt::FindDirectChildrenOnly);
    return toasts.isEmpty() ? nullptr : toasts.last();
}
} // namespace

TEST_F(OverlayTest, ToastIsOneLineUntilTheMaximumWidthThenWraps)
{
    overlay.toast("Saved", 5000);
    QLabel *shortToast = newestToast(window);
    ASSERT_NE(shortToast, nullptr);
    const int lineHeight = shortToast->height();
    EXPECT_LT(shortToast->width(), 200) << "a short message is not stretched";
    EXPECT_EQ(shortToast->textFormat(), Qt::PlainText);

    // A sentence wider than 420 but far narrower than two thirds of the window used to be
    // a two-line box; now it stays one line as long as it fits 420.
    const QString fits = "The order was sent; see the order list";
    overlay.toast(fits, 5000);
    QLabel *oneLine = newestToast(window);
    EXPECT_LE(oneLine->width(), 420);
    EXPECT_EQ(oneLine->height(), lineHeight);

    const QString longText
        = QString("The server did not answer in time, try again later. ").repeated(3);
    overlay.toast(longText, 5000);
    QLabel *wrapped = newestToast(window);
    EXPECT_EQ(wrapped->width(), 420);
    EXPECT_GT(wrapped->height(), lineHeight * 3 / 2);

    // A narrow window: the toast keeps 20 pixels free on each side.
    QWidget narrow;
    narrow.resize(300, 400);
    narrow.show();
    kit::Overlay small(&narrow);
    small.toast(longText, 5000);
    QLabel *narrowToast = newestToast(narrow);
    EXPECT_EQ(narrowToast->width(), 260);
    EXPECT_EQ(narrowToast->x(), 20);
}

TEST_F(OverlayTest, ToastShowsMarkupAsTextAndStandsOutOnDarkAndLightWindows)
{
    overlay.toast("<b>bold</b> <img src=\"/dev/zero\">", 5000);
    EXPECT_EQ(newestToast(window)->text(), "<b>bold</b> <img src=\"/dev/zero\">");
    EXPECT_EQ(newestToast(window)->textFormat(), Qt::PlainText);

    for (const QColor background : { QColor(0x1E, 0x20, 0x24), QColor(0xF5, 0xF5, 0xF5) }) {
        QWidget host;
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, background);
        host.setPalette(pal);
        host.setAutoFillBackground(true);
        host.resize(600, 300);
        host.show();
        kit::Overlay hostOverlay(&host);
        hostOverlay.toast("Network error", 5000);
        QLabel *toast = newestToast(host);
        ASSERT_NE(toast, nullptr);
        const QImage picture = host.grab().toImage();
        const QPoint inside = toast->geometry().topLeft() + QPoint(4, toast->height() / 2);
        const QPoint edge = toast->geometry().topLeft() + QPoint(0, toast->height() / 2);
        const QColor fill = picture.pixelColor(inside);
        EXPECT_GE(std::abs(fill.lightness() - background.lightness()), 30)
            << "toast fill " << fill.name().toStdString() << " on "
            << background.name().toStdString();
        EXPECT_NE(picture.pixelColor(edge), fill) << "the toast has a visible edge";
    }
}
