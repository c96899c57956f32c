/*
 * Drives an overlay on a real window with synthetic clicks and keys, and checks its dialogs,
 * pop-up, loading layer and toasts. A shown panel is placed in a mask widget, reached here as its
 * parentWidget(), and a click on that mask is a tap outside. Closed panels are deleted through the
 * event loop, so tests hold them in QPointers and drain the queue before expecting null. Keyboard
 * tests first wait for the window to become active, because focus is only reported for an active
 * window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
    // Returns a label without a parent; the overlay takes it over when it is shown. The fixed 200
    // by 100 size is what the position checks calculate with.
    QLabel *panel(const QString &text)
    {
        auto *label = new QLabel(text);
        label->setFixedSize(200, 100);
        return label;
    }
    // Declared before the overlay, so it exists when the overlay is built on it and is destroyed
    // after it.
    QWidget window;
    kit::Overlay overlay { &window };
};

TEST_F(OverlayTest, DialogsStackCentredAndCloseTopToBottom)
{
    QPointer<QLabel> a = panel("a"), b = panel("b");
    overlay.showDialog(a);
    overlay.showDialog(b);
    EXPECT_EQ(overlay.dialogCount(), 2);
    EXPECT_EQ(overlay.topDialog(), b);
    // Centred in 800 by 600: (800 - 200) / 2 = 300 and (600 - 100) / 2 = 250.
    EXPECT_EQ(b->mapTo(&window, QPoint(0, 0)), QPoint(300, 250));
    EXPECT_TRUE(overlay.closeTop());
    testsupport::drainEvents();
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(overlay.topDialog(), a);
    overlay.closeAll();
    testsupport::drainEvents();
    EXPECT_TRUE(a.isNull());
    // With no dialog left closeTop() reports false, so a caller can tell that nothing was closed.
    EXPECT_FALSE(overlay.closeTop());
}

TEST_F(OverlayTest, TapOutsideClosesOnlyDialogsThatAllowIt)
{
    QPointer<QLabel> modal = panel("confirm");
    overlay.showDialog(modal, { false });
    // The parent is the mask around the panel. The point (3, 3) lies well clear of the centred
    // panel, so this is a tap outside.
    QTest::mouseClick(modal->parentWidget(), Qt::LeftButton, {}, QPoint(3, 3));
    testsupport::drainEvents();
    EXPECT_EQ(overlay.dialogCount(), 1);

    // A tap on the panel itself never closes it.
    QPointer<QLabel> loose = panel("settings");
    overlay.showDialog(loose, { true });
    QTest::mouseClick(loose, Qt::LeftButton, {}, QPoint(10, 10));
    testsupport::drainEvents();
    EXPECT_EQ(overlay.dialogCount(), 2);
    // The same tap now hits the mask of the upper dialog, which allows it. The count falls from 2
    // to 1 because the confirm dialog beneath stays.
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
    // Neither closeTop() nor closeAll() ends the loading layer; here only dismissLoading() does,
    // so closing a form cannot hide a request that is still running.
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
    // The pop-up takes the anchor's left edge, 100, and starts at its bottom, 50 + 30 = 80.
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
    // Starting at the anchor's 750, a panel 200 wide would end at 950, so it is moved left to 800
    // - 200 = 600.
    EXPECT_EQ(third->mapTo(&window, QPoint(0, 0)).x(), 600);

    // The panel now starts at x = 600 and sits near the top, so (5, 500) on its mask is outside
    // it.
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
    EXPECT_TRUE(testsupport::waitUntil([&] { return overlay.visibleToastCount() == 0; }));
}

// Finds toasts by object name among the window's direct children and takes the last, which relies
// on child order following creation. Returns null when there is none, so callers check before
// using a result they are not sure of.
QLabel *newestToast(QWidget &window)
{
    const auto toasts = window.findChildren<QLabel *>("kitToast", Qt::FindDirectChildrenOnly);
    return toasts.isEmpty() ? nullptr : toasts.last();
}

// The overlay's layers are children of the window, not of the overlay: an overlay deleted
// while its window lives (a test's tear-down, a window that replaces its overlay) leaves them
// behind, and nothing they run later may reach the deleted overlay.
TEST(OverlayLifetimeTest, AToastOutlivingItsOverlayStillEndsWithoutTouchingIt)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    // On the heap, so that it can be deleted while the window and its toast are still alive.
    auto *overlay = new kit::Overlay(&window);
    // The lifetime is short, but no event loop runs before the delete below, so the toast's end
    // comes when the overlay is already gone.
    overlay->toast("saved", 1);
    QPointer<QLabel> toast = newestToast(window);
    ASSERT_TRUE(toast);
    delete overlay;
    EXPECT_TRUE(testsupport::waitUntil([&] { return toast.isNull(); }));
}

TEST(OverlayLifetimeTest, APressOnAMaskOutlivingItsOverlayDoesNothing)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    auto *overlay = new kit::Overlay(&window);
    QPointer<QLabel> dialog = new QLabel("dialog");
    dialog->setFixedSize(200, 100);
    overlay->showDialog(dialog, { true });
    // The masks are looked up while the overlay exists; they belong to the window, so they can
    // still be clicked after the delete.
    QPointer<QWidget> dialogMask = dialog->parentWidget();
    auto *anchor = new QPushButton("anchor", &window);
    anchor->setGeometry(100, 50, 80, 30);
    anchor->show();
    QPointer<QLabel> popup = new QLabel("popup");
    overlay->showPopup(popup, anchor);
    QPointer<QWidget> popupMask = popup->parentWidget();
    delete overlay;

    // A press on a mask is handled on the next pass of the event loop; a call queued after
    // both presses has run once they were handled.
    QTest::mouseClick(popupMask, Qt::LeftButton, {}, QPoint(5, 500));
    QTest::mouseClick(dialogMask, Qt::LeftButton, {}, QPoint(3, 3));
    bool handled = false;
    QTimer::singleShot(0, &window, [&handled] { handled = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return handled; }));
    EXPECT_TRUE(dialog && popup) << "no overlay is left to close them";
}

TEST_F(OverlayTest, ToastIsOneLineUntilTheMaximumWidthThenWraps)
{
    overlay.toast("Saved", 5000);
    QLabel *shortToast = newestToast(window);
    ASSERT_NE(shortToast, nullptr);
    // The height of a toast known to be one line, used below to tell one line from several.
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
    // Half a line more than one line is enough to prove wrapping without depending on the exact
    // padding or line spacing.
    EXPECT_GT(wrapped->height(), lineHeight * 3 / 2);

    // A narrow window: the toast keeps 20 pixels free on each side.
    QWidget narrow;
    narrow.resize(300, 400);
    narrow.show();
    kit::Overlay small(&narrow);
    small.toast(longText, 5000);
    QLabel *narrowToast = newestToast(narrow);
    // 300 - 2 * 20 = 260, below the 420 maximum, so here the window's width sets the limit.
    EXPECT_EQ(narrowToast->width(), 260);
    EXPECT_EQ(narrowToast->x(), 20);
}

TEST_F(OverlayTest, ToastShowsMarkupAsTextAndStandsOutOnDarkAndLightWindows)
{
    // A QLabel left on its automatic text format would take this for rich text, drop the tags and
    // try to load the image.
    overlay.toast("<b>bold</b> <img src=\"/dev/zero\">", 5000);
    EXPECT_EQ(newestToast(window)->text(), "<b>bold</b> <img src=\"/dev/zero\">");
    EXPECT_EQ(newestToast(window)->textFormat(), Qt::PlainText);

    // The lightness of the two backgrounds is 33 and 245 out of 255, so a single fill colour has
    // to differ by at least 30 from whichever one it lies on.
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
        // Renders the host with its children into an image, so the colours checked are the painted
        // ones and not those asked for in a palette or style.
        const QImage picture = host.grab().toImage();
        // Halfway down, away from the corners: 4 pixels in is past the border, while column 0 of
        // the toast is the border itself.
        const QPoint inside = toast->geometry().topLeft() + QPoint(4, toast->height() / 2);
        const QPoint edge = toast->geometry().topLeft() + QPoint(0, toast->height() / 2);
        const QColor fill = picture.pixelColor(inside);
        EXPECT_GE(std::abs(fill.lightness() - background.lightness()), 30)
            << "toast fill " << fill.name().toStdString() << " on "
            << background.name().toStdString();
        EXPECT_NE(picture.pixelColor(edge), fill) << "the toast has a visible edge";
    }
}

// A form dialog as the dialogs build it: a field, a submit and a close icon that counts.
struct KeyForm
{
    // Must stay the first member: members are initialised in declaration order, and the three
    // widgets below take it as their parent. The form never deletes it; that falls to the overlay
    // once the panel is shown.
    QWidget *panel = new QWidget;
    QLineEdit *field = new QLineEdit(panel);
    QPushButton *submit = new QPushButton(QStringLiteral("submit"), panel);
    QPushButton *close = new QPushButton(QStringLiteral("x"), panel);
    // The counters live in the form and not in the panel, so they can still be read after the
    // panel is deleted. The click handlers hold the form's address, so the form must not be moved
    // or die before its buttons stop being clicked.
    int submitted = 0;
    int closed = 0;

    explicit KeyForm(bool closeIcon = true)
    {
        panel->setFixedSize(300, 200);
        field->setGeometry(10, 10, 120, 24);
        submit->setGeometry(10, 50, 80, 24);
        close->setGeometry(260, 0, 30, 30);
        QObject::connect(submit, &QPushButton::clicked, [this] { ++submitted; });
        QObject::connect(close, &QPushButton::clicked, [this] {
            ++closed;
            // The static dismiss() needs only the panel, so the form can close itself without
            // knowing which overlay shows it.
            kit::Overlay::dismiss(panel);
        });
        if (closeIcon)
            kit::Overlay::markCloseIcon(close);
        else
            close->hide();
    }
};

// Sends the key straight to the given widget, past the window's own key delivery, then drains the
// queue so that a panel closed by the key is already deleted when the caller looks.
void press(QWidget *target, Qt::Key key, bool autoRepeat = false)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &event);
    testsupport::drainEvents();
}

TEST_F(OverlayTest, EscPressesTheCloseIconAndEnterAnEnabledSubmitOnly)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Case
    {
        const char *name;
        bool closeIcon;
        bool withSubmit;
        bool submitEnabled;
        bool dismissOnTapOutside;
        int submits; // after Enter
        bool escCloses;
        int iconClicks; // after Esc
    } const cases[] = {
        { "form", true, true, true, false, 1, true, 1 },
        { "form with a disabled submit", true, true, false, false, 0, true, 1 },
        { "information dialog", true, false, false, false, 0, true, 1 },
        { "no icon, closed by a tap outside", false, false, false, true, 0, true, 0 },
        { "no icon and no way out (a forced update)", false, false, false, false, 0, false, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KeyForm form(c.closeIcon);
        QPointer<QWidget> panel = form.panel;
        kit::Overlay::DialogOptions options;
        options.dismissOnTapOutside = c.dismissOnTapOutside;
        // The form has a submit button in every row; without withSubmit the overlay is just not
        // told of it, so Enter must leave it alone.
        options.confirmButton = c.withSubmit ? form.submit : nullptr;
        form.submit->setEnabled(c.submitEnabled);
        overlay.showDialog(form.panel, options);
        form.field->setFocus();
        press(form.field, Qt::Key_Return);
        press(form.field, Qt::Key_Enter, true); // a held key's repeat presses nothing
        // The first Return accounts for the single submit of the "form" row; if the repeat counted
        // as well this would be 2.
        EXPECT_EQ(form.submitted, c.submits);
        EXPECT_FALSE(panel.isNull());
        press(form.field, Qt::Key_Escape);
        // Esc clicks the marked icon if there is one. Without an icon it closes only a dialog that
        // allows a tap outside, which is why the fourth row closes with 0 icon clicks and the last
        // one stays open.
        EXPECT_EQ(panel.isNull(), c.escCloses);
        if (!panel.isNull()) {
            EXPECT_EQ(form.closed, c.iconClicks);
            // Closes the panel that Esc left open before the form goes out of scope, since its
            // buttons refer to the form, and so that the next row starts without a dialog.
            overlay.closeAll();
            testsupport::drainEvents();
        } else {
            EXPECT_EQ(form.closed, c.iconClicks);
        }
    }
}

TEST_F(OverlayTest, EscClosesAnOpenPopupFirstAndNoKeyPassesTheLoadingLayer)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    KeyForm form;
    QPointer<QWidget> panel = form.panel;
    kit::Overlay::DialogOptions options;
    options.confirmButton = form.submit;
    overlay.showDialog(form.panel, options);
    form.field->setFocus();

    overlay.showPopup(new QLabel(QStringLiteral("picker")), form.field);
    press(form.field, Qt::Key_Return);
    EXPECT_EQ(form.submitted, 0) << "a click would close the picker first";
    // One Esc closes one layer: the pop-up goes and the dialog needs another.
    press(form.field, Qt::Key_Escape);
    EXPECT_EQ(overlay.popup(), nullptr);
    EXPECT_FALSE(panel.isNull()) << "the picker closed, not the dialog";

    overlay.showLoading();
    // The keys are sent to the field itself, so it is the overlay that has to stop them, not a
    // loss of focus.
    press(form.field, Qt::Key_Return);
    press(form.field, Qt::Key_Escape);
    EXPECT_EQ(form.submitted, 0);
    EXPECT_FALSE(panel.isNull());
    overlay.dismissLoading();
    // The same key that had no effect under the loading layer closes the form once that layer is
    // gone.
    press(form.field, Qt::Key_Escape);
    EXPECT_TRUE(panel.isNull());
}

TEST_F(OverlayTest, TheKeyboardGoesBackWhereItWasWhenADialogCloses)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    KeyForm form;
    overlay.showDialog(form.panel, kit::Overlay::DialogOptions());
    form.field->setFocus();
    // A picker dialog over the form, without keys of its own: Esc closes it and the form has
    // the keyboard again, so the next Esc closes the form.
    QPointer<QLabel> picker = panel("picker");
    overlay.showDialog(picker);
    // A label has no field to focus, so the panel itself takes the keyboard; otherwise the Esc
    // would go to the form beneath.
    EXPECT_TRUE(picker->hasFocus());
    press(picker, Qt::Key_Escape);
    EXPECT_TRUE(picker.isNull());
    EXPECT_EQ(QApplication::focusWidget(), form.field);
}

TEST_F(OverlayTest, TheKeyboardStaysInTheTopDialogWhateverTakesOrDropsItMeanwhile)
{
    auto *beneath = new QLineEdit(&window);
    beneath->show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    beneath->setFocus();
    // This is the widget the overlay has to remember when the first dialog opens; the last check
    // of the test depends on it.
    ASSERT_EQ(QApplication::focusWidget(), beneath);
    KeyForm form;
    overlay.showDialog(form.panel, kit::Overlay::DialogOptions());
    form.field->setFocus();

    // A screen beneath takes the keyboard while the form is open: the form takes it back.
    beneath->setFocus();
    // The focus is checked after the queue has run, so a return made on a later pass counts too.
    testsupport::drainEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.field);

    // The form lets it go (a submit that ends the editing): the form itself keeps it, so Esc
    // still closes it ...
    form.field->clearFocus();
    testsupport::drainEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.panel);
    // ... and a confirmation over it, closed, gives it back to the field last used in it.
    QPointer<QLabel> confirmation = panel("confirmation");
    overlay.showDialog(confirmation);
    EXPECT_TRUE(confirmation->hasFocus());
    press(confirmation, Qt::Key_Escape);
    EXPECT_TRUE(confirmation.isNull());
    // The field had already lost the focus to the panel before the confirmation opened, so the
    // form must remember its last used field and not just the widget focused at that moment.
    EXPECT_EQ(QApplication::focusWidget(), form.field);

    // With the form closed the screen beneath has it again.
    press(form.field, Qt::Key_Escape);
    EXPECT_EQ(overlay.dialogCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), beneath);
}

} // namespace
