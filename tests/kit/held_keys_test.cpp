// A held key is one press, however the platform delivers its repeats: a release and a press of
// one key carrying one timestamp (as an X server under load delivers a repeat, unmarked) reach
// the widgets and the window's key hook as a repeat; a press of its own does not.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include "kit/held_keys.h"
#include "kit/key_hook.h"
#include "test_support.h"

namespace {

struct Seen
{
    QEvent::Type type;
    int key;
    bool repeat;
    bool operator==(const Seen &) const = default;
};

class HeldKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        button = new QPushButton(QStringLiteral("OK"), &window);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        hook = new kit::KeyHook(&window, [this](const QKeyEvent &e) {
            seen.push_back({ e.type(), e.key(), e.isAutoRepeat() });
        });
        button->setFocus();
    }
    // A key event as the X server sends it: a scan code, a timestamp, no repeat flag unless
    // the platform recognised one.
    void send(QEvent::Type type, int key, quint64 timestamp, bool repeat = false,
              const QString &text = QStringLiteral(" "))
    {
        QKeyEvent event(type, key, Qt::NoModifier, 65, 0x20, 0, text, repeat);
        event.setTimestamp(timestamp);
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    }
    static Seen press(int key, bool repeat) { return { QEvent::KeyPress, key, repeat }; }
    static Seen release(int key, bool repeat) { return { QEvent::KeyRelease, key, repeat }; }

    QWidget window;
    QPushButton *button = nullptr;
    kit::KeyHook *hook = nullptr;
    std::vector<Seen> seen;
    int clicks = 0;
};

TEST_F(HeldKeysTest, AReleaseAndPressOfOneTimestampAreARepeatAndTheButtonClicksOnce)
{
    // Space held on a button: the real press, three unmarked repeat pairs, the real release.
    send(QEvent::KeyPress, Qt::Key_Space, 1000);
    for (quint64 t : { 1660, 1693, 1726 }) {
        send(QEvent::KeyRelease, Qt::Key_Space, t);
        send(QEvent::KeyPress, Qt::Key_Space, t);
    }
    EXPECT_TRUE(kit::HeldKeys::of(&window)->isDown(Qt::Key_Space));
    send(QEvent::KeyRelease, Qt::Key_Space, 1800);
    EXPECT_FALSE(kit::HeldKeys::of(&window)->isDown(Qt::Key_Space));

    const std::vector<Seen> expected {
        press(Qt::Key_Space, false),   release(Qt::Key_Space, false), press(Qt::Key_Space, true),
        release(Qt::Key_Space, false), press(Qt::Key_Space, true),    release(Qt::Key_Space, false),
        press(Qt::Key_Space, true),    release(Qt::Key_Space, false),
    };
    EXPECT_EQ(seen, expected);
    // The button clicked on the first release of the pairs; the repeats did not press it again.
    EXPECT_EQ(clicks, 1);
}

TEST_F(HeldKeysTest, PressesOfTheirOwnAndRepeatsThePlatformMarkedPassAsTheyAre)
{
    struct Case
    {
        const char *name;
        quint64 release;
        quint64 press;
        int pressKey;
        bool repeat; // what the hook sees of the press
    } const cases[] = {
        { "pressed again later", 5000, 5090, Qt::Key_Space, false },
        { "another key at the release's moment", 6000, 6000, Qt::Key_Return, false },
        { "a stamp before the release", 7000, 6999, Qt::Key_Space, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        send(QEvent::KeyPress, Qt::Key_Space, c.release - 100);
        send(QEvent::KeyRelease, Qt::Key_Space, c.release);
        seen.clear();
        send(QEvent::KeyPress, c.pressKey, c.press);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen.front(), press(c.pressKey, c.repeat));
        send(QEvent::KeyRelease, c.pressKey, c.press + 50);
    }
    // A repeat Qt recognised itself arrives marked, release and press, and stays as it is.
    send(QEvent::KeyPress, Qt::Key_Space, 8000);
    seen.clear();
    send(QEvent::KeyRelease, Qt::Key_Space, 8660, true);
    send(QEvent::KeyPress, Qt::Key_Space, 8660, true);
    EXPECT_EQ(seen, (std::vector<Seen> { release(Qt::Key_Space, true), press(Qt::Key_Space, true) }));
    send(QEvent::KeyRelease, Qt::Key_Space, 8700);
}

TEST_F(HeldKeysTest, TypedTextKeepsItsRepeatsAndOneTrackerServesEveryHook)
{
    // A held letter still types on: a repeat is a key like any other for a text field.
    auto *edit = new QLineEdit(&window);
    window.layout()->addWidget(edit);
    edit->show();
    edit->setFocus();
    const QString a = QStringLiteral("a");
    send(QEvent::KeyPress, Qt::Key_A, 100, false, a);
    for (quint64 t : { 760, 793 }) {
        send(QEvent::KeyRelease, Qt::Key_A, t, false, a);
        send(QEvent::KeyPress, Qt::Key_A, t, false, a);
    }
    EXPECT_EQ(edit->text(), "aaa");

    // A second hook on the window shares the tracker and sees the same marked repeat.
    int secondRepeats = 0;
    kit::KeyHook second(&window, [&](const QKeyEvent &e) {
        secondRepeats += e.type() == QEvent::KeyPress && e.isAutoRepeat();
    });
    send(QEvent::KeyRelease, Qt::Key_A, 826, false, a);
    send(QEvent::KeyPress, Qt::Key_A, 826, false, a);
    EXPECT_EQ(secondRepeats, 1);
    EXPECT_EQ(window.windowHandle()->findChildren<kit::HeldKeys *>().size(), 1);
}

} // namespace
