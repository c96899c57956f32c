// Palette resolution, picture names and the timing of a theme switch.
#include <QApplication>
#include <gtest/gtest.h>

#include "common/color/qx_color_config.h"
#include "common/color/qx_colors.h"
#include "common/color/qx_theme_color.h"
#include "common/image/qx_theme_image.h"
#include "common/tool/theme_utils.h"
#include "test_support.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

class ThemeTest : public ::testing::Test
{
protected:
    // The delay is set through a static call and so outlives a test. The switch test shortens it
    // to 60, which is why both SetUp and TearDown put 250 back.
    void SetUp() override { ThemeUtils::setUpdateDelay(250); }
    void TearDown() override
    {
        setTopic(0);
        ThemeUtils::setUpdateDelay(250);
    }
    // Stores a choice and applies it without waiting for a rebuild.
    static void setTopic(int value)
    {
        // The value has to be stored before apply, because both getters passed to apply derive
        // their result from it.
        SharedPrefs::set(QStringLiteral("topicColor"), value);
        ThemeUtils::apply(ThemeUtils::getLocalProfileAboutThemeModel(),
                          ThemeUtils::getLocalProfileAboutThemeData());
    }
};

TEST_F(ThemeTest, StoredChoiceSelectsModeAndData)
{
    struct Case
    {
        int stored;
        ThemeUtils::Mode mode;
        bool dark;
    };
    // Only 1 selects the light theme. 0, the value that stands for no choice, gives dark just as 2
    // and 3 do.
    const Case cases[] = {
        { 0, ThemeUtils::Mode::Dark, true },
        { 1, ThemeUtils::Mode::Light, false },
        { 2, ThemeUtils::Mode::Dark, true },
        { 3, ThemeUtils::Mode::Dark, true },
    };
    for (const Case &c : cases) {
        setTopic(c.stored);
        EXPECT_EQ(ThemeUtils::getLocalProfileAboutThemeModel(), c.mode) << c.stored;
        EXPECT_EQ(ThemeUtils::isDark(), c.dark) << c.stored;
        EXPECT_EQ(ThemeUtils::getLocalProfileAboutThemeData().brightness,
                  c.dark ? ThemeUtils::Brightness::Dark : ThemeUtils::Brightness::Light);
        EXPECT_EQ(ThemeUtils::getLocalProfileAboutThemeData().fontFamily, QStringLiteral("Black"));
    }
}

TEST_F(ThemeTest, IsDarkWithNothingStoredIgnoresAppliedTheme)
{
    SharedPrefs::set(QStringLiteral("topicColor"), 0);
    // Applies light directly, past the stored choice, so that the two disagree: isDark answers
    // true while 0 is stored and false once 2 is.
    ThemeUtils::apply(ThemeUtils::Mode::Light, ThemeUtils::lightData());
    EXPECT_TRUE(ThemeUtils::isDark());
    // With a choice stored, the applied theme decides until the switch is applied.
    SharedPrefs::set(QStringLiteral("topicColor"), 2);
    EXPECT_FALSE(ThemeUtils::isDark());
}

TEST_F(ThemeTest, PaletteResolvesBothThemes)
{
    setTopic(2);
    // A QxColorConfig takes its colours when it is built. This one stays dark after the switch
    // below, which is what lets the two palettes be compared side by side.
    QxColorConfig dark;
    EXPECT_EQ(dark.color01.rgba(), 0xFF1E1F22u);
    EXPECT_EQ(dark.color02.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(dark.color26.rgba(), 0xFF111111u);
    EXPECT_EQ(dark.color49.rgba(), 0xFF2A2E34u);
    setTopic(1);
    QxColorConfig light;
    EXPECT_EQ(light.color01.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(light.color02.rgba(), 0xFF222222u); // the key with a seven-digit group
    EXPECT_EQ(light.color26.rgba(), 0xFFF9F0E5u);
    EXPECT_EQ(light.color49.rgba(), 0xFFEEF1F3u);
    // Every slot of a palette is opaque and differs from the other theme's somewhere.
    int differing = 0;
    const QList<QColor> d = dark.colors(), l = light.colors();
    ASSERT_EQ(d.size(), 49);
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(d[i].alpha(), 255);
        // The comparison adds 1 for each slot that differs, so the total of 49 expected below
        // means that no slot has the same colour in both themes.
        differing += d[i] != l[i];
    }
    EXPECT_EQ(differing, 49);
}

TEST_F(ThemeTest, UnknownKeyIsOpaqueBlack)
{
    // The fallback must not depend on the theme, so the unmatched key and the null string are
    // tried under dark and light alike.
    for (int topic : { 1, 2 }) {
        setTopic(topic);
        EXPECT_EQ(
            QxThemeColor::instance().configColor(QStringLiteral("COLOR_123456_654321")).rgba(),
            0xFF000000u);
        EXPECT_EQ(QxThemeColor::instance().configColor(QString()).rgba(), 0xFF000000u);
    }
}

TEST_F(ThemeTest, PictureNamesFollowTheTheme)
{
    setTopic(0);
    EXPECT_EQ(QxThemeImage::instance().configImage(QStringLiteral("title_logo")),
              QStringLiteral("assets/images/title_logo.png"));
    // Light adds "_light" before the extension, while dark uses the plain name.
    setTopic(1);
    EXPECT_EQ(QxThemeImage::instance().configImage(QStringLiteral("title_logo")),
              QStringLiteral("assets/images/title_logo_light.png"));
}

TEST_F(ThemeTest, FixedBorders)
{
    EXPECT_EQ(QxColors::inputFocusedBorder().color.rgba(), 0xFFC29B46u);
    EXPECT_EQ(QxColors::inputDisableBorder().color.rgba(), 0xFF323436u);
    EXPECT_EQ(QxColors::inputDisableBorder().radius, 2);
    EXPECT_EQ(QxColors::inputDisableBorder().width, 1);
    // The normal border keeps the theme of its first use.
    setTopic(2);
    // The first use may already have happened in an earlier test, under either theme, so the
    // colour is read here and not assumed.
    const QColor first = QxColors::inputNormalBorder().color;
    // Switches to the theme opposite to the one the colour came from: 0xFF4F535A counts as the
    // dark value and leads to 1, anything else to 2. Without the opposite theme an unchanged
    // colour would prove nothing.
    setTopic(first.rgba() == 0xFF4F535Au ? 1 : 2);
    EXPECT_EQ(QxColors::inputNormalBorder().color, first);
}

TEST_F(ThemeTest, SwitchRebuildsThenFiresEventNightAfterTheDelay)
{
    ThemeUtils::setUpdateDelay(60);
    // Starts from dark, so that a palette built in the handler shows whether the switch to light
    // had been applied by then.
    setTopic(2);
    // Each step is stamped when it runs, so a process stalled by a loaded machine can only make
    // the stamps later, never earlier than the delay.
    QStringList order;
    QList<qint64> at;
    QElapsedTimer timer;
    auto rebuilt = QObject::connect(ThemeUtils::instance(), &ThemeUtils::rebuilt, [&] {
        // Builds a new palette inside the handler, as a rebuilt widget would. color01 is white in
        // the light theme only.
        order << (QxColorConfig().color01.rgba() == 0xFFFFFFFFu ? "rebuild-light" : "rebuild-dark");
        at << timer.elapsed();
    });
    auto sub = eventbus().on<EventNight>([&](const EventNight &) {
        order << "night";
        at << timer.elapsed();
    });

    SharedPrefs::set(QStringLiteral("topicColor"), 1);
    // Started before changeTheme, so the stamps include the whole delay.
    timer.start();
    ThemeUtils::changeTheme();
    EXPECT_EQ(ThemeUtils::appliedMode(), ThemeUtils::Mode::Light);
    EXPECT_TRUE(order.isEmpty()); // the switch itself rebuilds nothing
    ASSERT_TRUE(testsupport::waitUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (QStringList { "rebuild-light", "night" }));
    for (qint64 ms : at)
        EXPECT_GE(ms, 60) << "a step ran before the delay";
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFFFFFFFFu);
    // The handler captures locals by reference, so it must not stay connected once the test has
    // returned.
    QObject::disconnect(rebuilt);
}

} // namespace
