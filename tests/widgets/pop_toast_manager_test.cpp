/*
 * Opens popups through the one shared manager and checks where they land, which taps close them,
 * and when the dismiss callback and the console line appear. Each popup sits in a layer that
 * covers the window, so a tap meets either the content or the bare layer. The fixture records
 * console lines with its own message handler. Afterwards it closes what a test left open, since
 * the manager outlives the window.
 */
#include <gtest/gtest.h>

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "kit/overlay.h"
#include "test_support.h"
#include "widgets/pop_toast_manager.h"

namespace {

// Global because a Qt message handler is a plain function pointer and cannot carry the fixture
// along.
QStringList g_console;
void captureConsole(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_console.append(text);
}

class PopToastManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(800, 600);
        anchor = new QPushButton("market", &window);
        anchor->setGeometry(120, 40, 100, 30);
        window.show();
        g_console.clear();
        // Installed last, so that messages sent during the set-up above are not recorded.
        previous = qInstallMessageHandler(captureConsole);
    }
    void TearDown() override
    {
        // Restored before the closing dismissal, whose console line therefore no longer goes into
        // g_console. Draining the events gives pending deletions a chance to run while the window
        // still exists.
        qInstallMessageHandler(previous);
        PopToastManager::instance()->dissmiss();
        testsupport::drainEvents();
    }
    // A list of one label (does not react to taps) and one button (does).
    QWidget *list()
    {
        auto *box = new QWidget;
        box->setObjectName("list");
        auto *label = new QLabel("header", box);
        label->setObjectName("header");
        label->setGeometry(0, 0, 150, 20);
        auto *button = new QPushButton("HK", box);
        button->setObjectName("choice");
        button->setGeometry(0, 20, 150, 30);
        return box;
    }
    int layers() const { return window.findChildren<QWidget *>("popToastLayer").size(); }

    QWidget window;
    // Declared after the window it is given, and so destroyed before it.
    kit::Overlay overlay { &window };
    QPushButton *anchor = nullptr;
    QtMessageHandler previous = nullptr;
    PopToastManager *pop = PopToastManager::instance();
};

TEST_F(PopToastManagerTest, ContentOpensAtAnchorPlusOffsets)
{
    const QPoint at = PopToastManager::anchorOf(anchor);
    EXPECT_EQ(at, QPoint(120, 40));
    QPointer<QWidget> content = list();
    // The numbers after the position are height, x offset, y offset and width. From (120, 40) the
    // offsets 0 and 26 lead to (120, 66).
    pop->buildUI(content, anchor, at.x(), at.y(), 50, 0, 26, 150);
    ASSERT_TRUE(pop->isShowing());
    EXPECT_EQ(content->mapTo(&window, QPoint(0, 0)), QPoint(120, 66));
    EXPECT_EQ(content->size(), QSize(150, 50));
    EXPECT_EQ(pop->currentLayer()->geometry(), window.rect());

    // Not moved or shrunk when it runs past the window's edge.
    pop->buildUI(list(), anchor, 760, 580, 50, 5, 3, 150);
    QWidget *second = pop->currentLayer()->findChild<QWidget *>("list");
    // 760 + 5 and 580 + 3. The content then reaches to (915, 633) in a window of 800 x 600.
    EXPECT_EQ(second->mapTo(&window, QPoint(0, 0)), QPoint(765, 583));
    EXPECT_EQ(second->size(), QSize(150, 50));

    // The layer follows the window.
    window.resize(900, 700);
    EXPECT_EQ(pop->currentLayer()->geometry(), QRect(0, 0, 900, 700));
}

TEST_F(PopToastManagerTest, SecondPopupReplacesTheFirstWithoutItsCallback)
{
    int firstDismissed = 0, secondDismissed = 0;
    QPointer<QWidget> first = list();
    pop->buildUI(first, anchor, 0, 0, 50, 0, 0, 150, [&] { ++firstDismissed; });
    pop->buildUI(list(), anchor, 300, 300, 50, 0, 0, 150, [&] { ++secondDismissed; });
    testsupport::drainEvents();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(layers(), 1);
    // Replacing a popup logs the console line as a dismissal does, but skips the callback of the
    // popup that goes.
    EXPECT_EQ(firstDismissed, 0);
    EXPECT_EQ(g_console.count(QStringLiteral("蒙层消失")), 1);

    // The second list covers x 300 to 450 and y 300 to 350, so this point hits the bare layer.
    QTest::mouseClick(pop->currentLayer(), Qt::LeftButton, {}, QPoint(10, 500));
    testsupport::drainEvents();
    EXPECT_EQ(secondDismissed, 1);
    EXPECT_FALSE(pop->isShowing());
    EXPECT_EQ(layers(), 0);
    EXPECT_EQ(overlay.popup(), nullptr);
}

TEST_F(PopToastManagerTest, TapOutsideRunsCallbackOnceAndSecondDismissIsSilent)
{
    int dismissed = 0;
    pop->buildUI(list(), anchor, 100, 100, 50, 0, 0, 150, [&] { ++dismissed; });
    QWidget *layer = pop->currentLayer();
    // A press outside the content takes the pointer: nothing under the layer gets it.
    int anchorClicks = 0;
    QObject::connect(anchor, &QPushButton::clicked, [&] { ++anchorClicks; });
    // The point is (125, 45): over the anchor button, and outside the list that starts at (100,
    // 100).
    QTest::mouseClick(layer, Qt::LeftButton, {}, PopToastManager::anchorOf(anchor) + QPoint(5, 5));
    EXPECT_EQ(anchorClicks, 0);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(pop->isShowing());
    EXPECT_EQ(g_console, QStringList { QStringLiteral("蒙层消失") });

    // With nothing open, a dismissal neither logs nor calls back.
    pop->dissmiss();
    EXPECT_EQ(g_console.size(), 1);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(PopToastManagerTest, TapsOnContentDismissOnlyWhereNothingReacts)
{
    int dismissed = 0, chosen = 0;
    QWidget *content = list();
    QObject::connect(content->findChild<QPushButton *>("choice"), &QPushButton::clicked,
                     [&] { ++chosen; });
    pop->buildUI(content, anchor, 100, 100, 50, 0, 0, 150, [&] { ++dismissed; });

    // The button accepts the press, so it travels no further and the popup stays open.
    QTest::mouseClick(content->findChild<QPushButton *>("choice"), Qt::LeftButton);
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(pop->isShowing());

    // A label ignores mouse presses, as does the plain widget around it. Qt hands an ignored press
    // on to the parent, and so it reaches the layer.
    QTest::mouseClick(content->findChild<QLabel *>("header"), Qt::LeftButton);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(pop->isShowing());
}

TEST_F(PopToastManagerTest, OverlayClosingThePopupIsNoticed)
{
    pop->buildUI(list(), anchor, 100, 100, 50, 0, 0, 150);
    overlay.closeAll();
    EXPECT_FALSE(pop->isShowing());
    // The manager must already know that the popup is gone; otherwise this call would dismiss it a
    // second time and log a line.
    pop->dissmiss();
    EXPECT_TRUE(g_console.isEmpty());
}

// A pick list whose shadow sits on the list inside a wrapper of its own size (the money forms'
// lists) shows the shadow around the wrapper on the window, not cut away at its edge.
TEST_F(PopToastManagerTest, AShadowInsideTheContentFallsOnTheWindow)
{
    QPalette pale = window.palette();
    pale.setColor(QPalette::Window, Qt::white);
    window.setPalette(pale);
    window.setAutoFillBackground(true);
    auto *wrapper = new QWidget;
    wrapper->setObjectName("list");
    auto *layout = new QVBoxLayout(wrapper);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget(wrapper);
    // The effect casts the shadow of what the widget paints, so a plain widget needs a filled
    // background to cast one.
    inner->setAutoFillBackground(true);
    auto *shadow = new QGraphicsDropShadowEffect(inner);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 90));
    inner->setGraphicsEffect(shadow);
    layout->addWidget(inner);
    pop->buildUI(wrapper, anchor, 100, 100, 120, 0, 0, 200);
    testsupport::drainEvents();
    const QImage image = window.grab().toImage();
    // The list is 200 x 120 at (100, 100), so x = 200 is its middle and y = 220 its lower edge.
    // Three pixels below that lie within a shadow of blur 12 and offset 2; sixty pixels below lie
    // well outside it.
    const QColor below = image.pixelColor(200, 100 + 120 + 3);
    const QColor far = image.pixelColor(200, 100 + 120 + 60);
    EXPECT_EQ(far, QColor(Qt::white));
    EXPECT_LT(below.lightness(), far.lightness()) << "a shadow under the list";
}

} // namespace
