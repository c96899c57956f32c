// The confirmation dialog: only "确定" confirms; it is a panel of the overlay.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "common/color/qx_color_config.h"
#include "dialog/common/common_dialog.h"
#include "kit/overlay.h"
#include "test_support.h"
#include "utils/translation/messages.h"

namespace {

class CommonDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(900, 600);
        window.show();
    }
    // The dialogs are closed and pending events handled while the window and the overlay still
    // exist. The locale belongs to a singleton, so it is put back for the tests that follow.
    void TearDown() override
    {
        overlay.closeAll();
        testsupport::drainEvents();
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
    }
    // Members are destroyed in reverse order, so the overlay, which was given the window's
    // address, goes first. Keep this order.
    QWidget window;
    kit::Overlay overlay { &window };
};

TEST_F(CommonDialogTest, OnlyConfirmRunsTheCallback)
{
    struct Case
    {
        const char *button;
        int expectedConfirms;
    };
    for (const Case &c :
         { Case { "okButton", 1 }, Case { "cancelButton", 0 }, Case { "closeButton", 0 } }) {
        int confirms = 0;
        // -1 tells a callback that never ran from one that ran with no dialog open.
        int dialogsWhenConfirmed = -1;
        // A QPointer becomes null when its object is deleted, which lets the check after the click
        // show that the dialog is destroyed and not merely hidden.
        QPointer<CommonDialog> dialog
            = CommonDialog::show(QStringLiteral("账户注销"), QStringLiteral("确定要销户吗?"), [&] {
                  ++confirms;
                  dialogsWhenConfirmed = overlay.dialogCount();
              });
        testsupport::drainEvents();
        ASSERT_EQ(overlay.dialogCount(), 1);
        // Looked up by the common base class, so that one lookup serves all three buttons.
        auto *button = dialog->findChild<QAbstractButton *>(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        QTest::mouseClick(button, Qt::LeftButton);
        testsupport::drainEvents();
        EXPECT_EQ(confirms, c.expectedConfirms) << c.button;
        EXPECT_EQ(overlay.dialogCount(), 0) << c.button;
        EXPECT_TRUE(dialog.isNull()) << c.button;
        if (c.expectedConfirms) {
            EXPECT_EQ(dialogsWhenConfirmed, 0); // closed before the callback ran
        }
    }
}

TEST_F(CommonDialogTest, ATapOutsideDoesNotClose)
{
    CommonDialog::show(QStringLiteral("账户注销"), QStringLiteral("确定要销户吗?"), [] {});
    testsupport::drainEvents();
    // The dialog's parent is the mask that covers the window. A point in its corner keeps clear of
    // the panel, so the click lands on the mask itself.
    QWidget *mask = overlay.topDialog()->parentWidget();
    QTest::mouseClick(mask, Qt::LeftButton, {}, QPoint(5, 5));
    testsupport::drainEvents();
    EXPECT_EQ(overlay.dialogCount(), 1);
}

TEST_F(CommonDialogTest, LayoutColoursAndButtonTextsFollowThemeAndLanguage)
{
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    CommonDialog *dialog = CommonDialog::show(QStringLiteral("Close Account"),
                                              QStringLiteral("Close your account?"), [] {});
    testsupport::drainEvents();
    EXPECT_EQ(dialog->width(), 360);
    EXPECT_EQ(dialog->content(), QStringLiteral("Close your account?"));
    EXPECT_EQ(dialog->findChild<QPushButton *>("okButton")->text(), QStringLiteral("Confirm"));
    EXPECT_EQ(dialog->findChild<QPushButton *>("cancelButton")->text(), QStringLiteral("Cancel"));
    const QLabel *content = dialog->findChild<QLabel *>("content");
    EXPECT_EQ(content->font().pixelSize(), 16);
    EXPECT_EQ(content->palette().color(QPalette::WindowText), QxColorConfig().color02);
    // Reads the painted result near the lower left corner, where the panel's background shows,
    // since a palette entry alone would not prove what is drawn.
    const QImage picture = dialog->grab().toImage();
    EXPECT_EQ(QColor(picture.pixel(5, dialog->height() - 5)), QxColorConfig().color01);
    // Changes the language while the dialog is open: the button must take its new text without the
    // dialog being shown again.
    Messages::instance()->setLocale(QStringLiteral("zh_CN"));
    testsupport::drainEvents();
    EXPECT_EQ(dialog->findChild<QPushButton *>("okButton")->text(), QStringLiteral("确定"));
}

} // namespace
