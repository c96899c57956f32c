/*
 * Clicks a key on the window's native handle and checks that the hook runs before the focused line
 * edit changes its text, and that the edit still gets the character.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "kit/key_hook.h"
#include "test_support.h"

TEST(KeyHook, SeesEachKeyOnceBeforeTheFocusedWidgetAndNeverConsumesIt)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    layout->addWidget(edit);
    window.show();
    QStringList order;
    kit::KeyHook hook(&window, [&](const QKeyEvent &e) {
        if (e.type() == QEvent::KeyPress)
            order << QStringLiteral("hook:%1").arg(e.text());
    });
    QObject::connect(edit, &QLineEdit::textEdited, [&](const QString &t) { order << "edit:" + t; });
    edit->setFocus();
    // Sent to the QWindow, so the key takes the normal route to the focus widget.
    QTest::keyClick(window.windowHandle(), Qt::Key_A, {}, -1);
    testsupport::drainEvents();
    EXPECT_EQ(order, (QStringList{ "hook:a", "edit:a" }));
    EXPECT_EQ(edit->text(), "a");
}
