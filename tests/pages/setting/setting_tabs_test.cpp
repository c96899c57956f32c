// The settings tabs as widgets on their own: the segment row, the radio rows read from the
// stored choices, the version tab against the peer's answers (no window: the loading
// indicator and toasts are the overlay's, so the peer tests of the version check run in the
// composition test), and the basic information tab without a session.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "utils/translation/messages.h"
#include "kit/registry.h"
#include "pages/setting/basic_info_page.h"
#include "pages/setting/button_segment_page.h"
#include "pages/setting/select_language_page.h"
#include "pages/setting/setting_display_logic.h"
#include "pages/setting/setting_display_page.h"
#include "pages/setting/theme_set_page.h"
#include "test_support.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "widgets/radio_list_tile_super.h"

namespace {

class SettingTabsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Chinese tables, whichever test ran before in this process (or none).
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        kit::Registry::instance().clear();
        SharedPrefs::useMemoryStore();
    }
    void TearDown() override
    {
        kit::Registry::instance().clear();
        testsupport::drainEvents();
        SharedPrefs::useMemoryStore();
    }
};

// Which option of a two-option radio row is checked: -1 for neither.
template <class Row> int checkedOption(Row *row)
{
    if (!row)
        return -2;
    if (row->option(0)->isChecked())
        return 0;
    if (row->option(1)->isChecked())
        return 1;
    return -1;
}

TEST_F(SettingTabsTest, SegmentRowHighlightsTheSelectedItemAndReportsEveryTap)
{
    QList<int> taps;
    ButtonSegmentPage row(
        { "A", "B", "C", "D" }, [&](int i) { taps << i; }, 2);
    ASSERT_EQ(row.count(), 4);
    EXPECT_EQ(row.minimumWidth(), 4 * 132);
    EXPECT_EQ(row.height(), 30);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(row.item(i)->size(), QSize(132, 30));
        EXPECT_EQ(row.item(i)->x(), i * 132);
        EXPECT_EQ(row.iconAt(i),
                  QStringLiteral("assets/images/")
                      + (i == 2 ? ButtonSegmentPage::selectImgList.at(i)
                                : ButtonSegmentPage::imageList.at(i)));
    }
    EXPECT_EQ(row.titleColorAt(2), QColor::fromRgba(0xFFFCBD31u));
    EXPECT_NE(row.titleColorAt(0), QColor::fromRgba(0xFFFCBD31u));
    EXPECT_NE(row.backgroundAt(2), row.backgroundAt(0));
    // The selected item reports its tap too (the tab is drawn anew).
    for (int i : { 0, 2, 3 })
        QTest::mouseClick(row.item(i), Qt::LeftButton);
    EXPECT_EQ(taps, (QList<int> { 0, 2, 3 }));

    ButtonSegmentPage empty({}, {}, 0);
    EXPECT_EQ(empty.count(), 0);
    // More titles than icons: only four items.
    ButtonSegmentPage five({ "1", "2", "3", "4", "5" }, {}, 0);
    EXPECT_EQ(five.count(), 4);
}

TEST_F(SettingTabsTest, RadioRowsFollowTheStoredLanguageAndTheme)
{
    struct Case
    {
        const char *what;
        QVariant language; // invalid: absent
        QVariant topicColor;
        int languageOption;
        int themeOption;
    };
    const Case cases[] = {
        { "absent, absent", QVariant(), QVariant(), 0, 0 },
        { "0, 0", 0, 0, 0, 0 },
        { "1, 1", 1, 1, 1, 1 },
        { "7, 2", 7, 2, -1, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SharedPrefs::useMemoryStore();
        if (c.language.isValid())
            SharedPrefs::set(QStringLiteral("language"), c.language);
        if (c.topicColor.isValid())
            SharedPrefs::set(QStringLiteral("topicColor"), c.topicColor);
        SettingDisplayPage page;
        // Waiting for the stored values: progress indicators, no radios yet.
        EXPECT_EQ(page.languageRow(), nullptr);
        EXPECT_NE(page.findChild<QWidget *>(QStringLiteral("languageProgress")), nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return page.languageRow() && page.themeRow(); }));
        EXPECT_EQ(checkedOption(page.languageRow()), c.languageOption);
        EXPECT_EQ(checkedOption(page.themeRow()), c.themeOption);
        EXPECT_EQ(page.languageRow()->option(0)->findChild<QLabel *>()->text(), "简体中文");
        EXPECT_EQ(page.languageRow()->option(1)->findChild<QLabel *>()->text(), "English");
    }
}

TEST_F(SettingTabsTest, UnreadableStoredLanguageShowsTheErrorAndWritesNothing)
{
    SharedPrefs::set(QStringLiteral("language"), QStringLiteral("fr"));
    SettingDisplayPage page;
    auto *error = page.findChild<QLabel *>(QStringLiteral("languageError"));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return (error = page.findChild<QLabel *>(QStringLiteral("languageError"))); }));
    EXPECT_TRUE(error->text().startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(page.languageRow(), nullptr);
    EXPECT_EQ(SharedPrefs::getString(QStringLiteral("language")), "fr");
    // The theme row is unaffected.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page.themeRow() != nullptr; }));
}

TEST_F(SettingTabsTest, TapOnTheSelectedRadioDoesNothingTapOnTheOtherReportsIt)
{
    QList<int> changes;
    SelectLanguagePage language(1, [&](int v) { changes << v; });
    ThemeSetPage theme(7, [&](int v) { changes << v + 10; });
    QTest::mouseClick(language.option(1), Qt::LeftButton);
    QTest::mouseClick(language.option(0), Qt::LeftButton);
    QTest::mouseClick(theme.option(1), Qt::LeftButton);
    EXPECT_EQ(changes, (QList<int> { 0, 11 }));
}

TEST_F(SettingTabsTest, BasicInfoWithoutASessionShowsEmptyValuesAndTheManIcon)
{
    BasicInfoPage page;
    EXPECT_EQ(page.genderIcon(), "assets/images/my_icon_man.png");
    for (const char *name : { "realName", "userId", "accountNo" })
        EXPECT_TRUE(page.findChild<QLabel *>(QString::fromLatin1(name))->text().isEmpty()) << name;
    for (const char *name : { "phoneBox", "emailBox" })
        EXPECT_TRUE(page.findChild<QLineEdit *>(QString::fromLatin1(name))->text().isEmpty())
            << name;
    EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("userIdLabel"))->text(), "泰林号: ");
    EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("accountNoLabel"))->text(), "证券账号: ");
}

} // namespace
