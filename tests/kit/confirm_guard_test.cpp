// The confirmation guard: presses in a confirmation's first moment, and the ends of presses
// that began before it showed, never reach its buttons; other dialogs are left alone.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "kit/confirm_guard.h"
#include "kit/overlay.h"
#include "test_support.h"

namespace {

class ConfirmGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(600, 400);
        window.show();
    }
    void TearDown() override { kit::ConfirmGuard::setQuietMs(0); }

    // A dialog with one button counting its clicks.
    QPushButton *show(bool confirmation)
    {
        auto *panel = new QWidget;
        auto *button = new QPushButton(QStringLiteral("确定"), panel);
        (new QVBoxLayout(panel))->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        kit::Overlay::DialogOptions options;
        options.confirmation = confirmation;
        overlay.showDialog(panel, options);
        button->setFocus();
        return button;
    }
    static void press(QWidget *w, QEvent::Type type, int key, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
        QApplication::sendEvent(w, &event);
    }

    QWidget window;
    kit::Overlay overlay { &window };
    int clicks = 0;
};

TEST_F(ConfirmGuardTest, PressesInTheFirstMomentAreDroppedLaterOnesConfirm)
{
    kit::ConfirmGuard::setQuietMs(60000);
    QPushButton *ok = show(true);
    QTest::mouseDClick(ok, Qt::LeftButton);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_EQ(clicks, 0);

    kit::ConfirmGuard::setQuietMs(0);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ConfirmGuardTest, AKeyHeldFromBeforeTheDialogNeitherRepeatsNorReleasesIntoIt)
{
    QPushButton *ok = show(true);
    // Space went down on the form; its repeats and its release now reach the dialog.
    press(ok, QEvent::KeyPress, Qt::Key_Space, true);
    press(ok, QEvent::KeyRelease, Qt::Key_Space, true);
    press(ok, QEvent::KeyPress, Qt::Key_Space, true);
    press(ok, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ok->isDown());
    // A press of its own, held and repeating, confirms once on its release.
    press(ok, QEvent::KeyPress, Qt::Key_Space);
    press(ok, QEvent::KeyPress, Qt::Key_Space, true);
    press(ok, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ConfirmGuardTest, OtherDialogsAreNotGuarded)
{
    kit::ConfirmGuard::setQuietMs(60000);
    QPushButton *ok = show(false);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

} // namespace
