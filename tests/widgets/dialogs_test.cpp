/*
 * Tests the title bars and the message and confirmation dialogs by clicking their buttons and
 * counting callbacks and open dialogs. The fixture supplies a visible window with an overlay, and
 * the static show() functions put their dialogs there without being handed either. Closing is
 * completed through the event queue, so the tests drain it between a click and the check of what
 * is left. Colours are checked on rendered images, and dialogs built directly on the stack do not
 * enter the overlay.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "test_support.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/tip_dialog.h"
#include "widgets/trade_dialog.h"
#include "widgets_test_support.h"

namespace {

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        widgetstest::useTheme(true);
        window.resize(900, 600);
        window.show();
    }
    void TearDown() override
    {
        // A test may end with dialogs still open. They are closed and their pending events handled
        // while the window and the overlay still exist.
        overlay.closeAll();
        testsupport::drainEvents();
        widgetstest::useTheme(true);
    }
    QAbstractButton *closeIcon(QWidget *dialog)
    {
        return dialog->findChild<QAbstractButton *>("closeButton");
    }
    QPushButton *button(QWidget *dialog, const char *name)
    {
        return dialog->findChild<QPushButton *>(name);
    }
    // The order matters: the overlay takes the window's address, so it is built after the window
    // and destroyed before it.
    QWidget window;
    kit::Overlay overlay { &window };
};

TEST_F(DialogTest, TitleBarsCallOnCloseAndColourTheirTitle)
{
    int closes = 0;
    BaseDialogTitleBar bar("设置", [&] { ++closes; });
    MyAlertHeadPage head("入金", [&] { ++closes; });
    bar.resize(350, 38);
    head.resize(350, 38);
    EXPECT_EQ(bar.height(), 38);
    QTest::mouseClick(closeIcon(&bar), Qt::LeftButton);
    QTest::mouseClick(closeIcon(&head), Qt::LeftButton);
    EXPECT_EQ(closes, 2);

    // Same strip, the title in a different slot: color35 and color02 (both white when dark).
    widgetstest::useTheme(false);
    BaseDialogTitleBar lightBar("设置", {});
    MyAlertHeadPage lightHead("入金", {});
    const QxColorConfig colors;
    EXPECT_EQ(lightBar.findChild<QLabel *>("title")->palette().color(QPalette::WindowText),
              colors.color35);
    EXPECT_EQ(lightHead.findChild<QLabel *>("title")->palette().color(QPalette::WindowText),
              colors.color02);
    lightBar.resize(350, 38);
    // This bar is never shown, so its layout is run by hand; otherwise the logo would not yet have
    // the geometry checked below.
    lightBar.layout()->activate();
    const QImage strip = widgetstest::render(&lightBar);
    EXPECT_EQ(widgetstest::pixel(strip, { 200, 2 }), colors.color07);
    // The small logo, 24 by 24 after a gap of 10: the gold disc of "my_logo".
    auto *logo = lightBar.findChild<QLabel *>("logo");
    ASSERT_TRUE(logo);
    // The logo is centred in the strip: (38 - 24) / 2 = 7 from the top.
    EXPECT_EQ(logo->geometry(), QRect(10, 7, 24, 24));
    EXPECT_GT(widgetstest::countColor(strip, QColor(0xFFF4B019), QRect(12, 15, 4, 8), 24), 10);
}

TEST_F(DialogTest, TipDialogGrowsWithItsLinesAndClosesOnlyItself)
{
    TipDialog *one = TipDialog::show("提示", "撤单失败");
    // Lets the layout settle before the height is read.
    testsupport::drainEvents();
    const int oneLine = one->height();
    EXPECT_EQ(one->width(), 350);
    TipDialog *many = TipDialog::show("提示", "第一行\n第二行\n第三行\n第四行");
    testsupport::drainEvents();
    // Three more lines have to add over 40 pixels. The exact height depends on the font, so only a
    // lower bound is checked.
    EXPECT_GT(many->height(), oneLine + 40);
    EXPECT_EQ(overlay.dialogCount(), 2);

    // A tap outside does nothing.
    QTest::mouseClick(many->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    testsupport::drainEvents();
    EXPECT_EQ(overlay.dialogCount(), 2);

    // Turns null once the dialog is deleted, which proves that it is gone and not just hidden.
    QPointer<TipDialog> top = many;
    QTest::mouseClick(button(many, "okButton"), Qt::LeftButton);
    testsupport::drainEvents();
    EXPECT_TRUE(top.isNull());
    EXPECT_EQ(overlay.topDialog(), one);
    QTest::mouseClick(closeIcon(one), Qt::LeftButton);
    testsupport::drainEvents();
    EXPECT_EQ(overlay.dialogCount(), 0);
}

TEST_F(DialogTest, TipDialogTextIsReadableInBothThemes)
{
    for (bool dark : { true, false }) {
        widgetstest::useTheme(dark);
        TipDialog dialog("提示", "撤单失败");
        // Outside an overlay nothing sizes the dialog, so it takes its natural size before it is
        // rendered.
        dialog.adjustSize();
        const QImage image = widgetstest::render(&dialog);
        const QColor text = dark ? QColor(0xFFFFFFFF) : QColor(0xFF222222);
        const QColor panel = QxColorConfig().color01;
        EXPECT_EQ(widgetstest::pixel(image, { 5, dialog.height() - 5 }), panel);
        // Smoothed glyph edges blend into the panel, so the check asks for a few pixels close to
        // the text colour and not for an exact number.
        EXPECT_GT(widgetstest::countColor(image, text, QRect(20, 50, 300, 30), 40), 5)
            << (dark ? "dark" : "light");
    }
}

TEST_F(DialogTest, TradeDialogConfirmLeavesClosingToTheCaller)
{
    int confirms = 0;
    // Declared before show() because the callback captures the variable by reference. It runs only
    // on a click, when the pointer has been assigned.
    TradeDialog *dialog = nullptr;
    dialog = TradeDialog::show("平仓", "确定要平仓吗？", [&] {
        ++confirms;
        dialog->dismiss();
    });
    EXPECT_EQ(dialog->size(), QSize(350, 170));
    QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
    testsupport::drainEvents();
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(overlay.dialogCount(), 0);

    // A confirmation that does not close leaves the dialog open.
    int kept = 0;
    TradeDialog *stays = TradeDialog::show("撤单", "确定要撤销此订单吗?", [&] { ++kept; });
    QTest::mouseClick(button(stays, "okButton"), Qt::LeftButton);
    testsupport::drainEvents();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(overlay.dialogCount(), 1);

    // Cancel, the close icon and a tap outside never confirm.
    QTest::mouseClick(stays->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    testsupport::drainEvents();
    EXPECT_EQ(overlay.dialogCount(), 1);
    QTest::mouseClick(button(stays, "cancelButton"), Qt::LeftButton);
    testsupport::drainEvents();
    EXPECT_EQ(overlay.dialogCount(), 0);
    TradeDialog *third = TradeDialog::show("撤单", "x", [&] { ++kept; });
    QTest::mouseClick(closeIcon(third), Qt::LeftButton);
    testsupport::drainEvents();
    EXPECT_EQ(overlay.dialogCount(), 0);
    // Still 1 from the confirmation above, so neither cancelling nor the close icon ran the
    // callback.
    EXPECT_EQ(kept, 1);
}

TEST_F(DialogTest, ButtonTextsFollowTheLanguage)
{
    widgetstest::useLanguage(false);
    TradeDialog dialog("撤单", "x", {});
    EXPECT_EQ(button(&dialog, "okButton")->text(), tr_("确定"));
    widgetstest::useLanguage(true);
    // The language change reaches the open dialog as an event, so its buttons have new texts only
    // after the queue is drained.
    testsupport::drainEvents();
    EXPECT_EQ(button(&dialog, "okButton")->text(), tr_("确定"));
    EXPECT_EQ(button(&dialog, "cancelButton")->text(), tr_("取消"));
    // Makes sure the language really changed; otherwise the comparisons above would hold with the
    // Chinese texts too.
    EXPECT_NE(tr_("确定"), QStringLiteral("确定"));
    // The fixture resets the theme but not the language, so the test does that itself.
    widgetstest::useLanguage(false);
}

} // namespace
