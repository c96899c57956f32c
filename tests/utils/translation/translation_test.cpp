// Lookup order of the two tables, "%s" filling and language switching.
#include <QLabel>
#include <gtest/gtest.h>

#include "test_support.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"

namespace {

// The locale lives in the one Messages instance that the whole process shares, so a locale set by
// one test would carry over into the next. TearDown puts zh_CN back after each test, also when an
// assertion has ended it early.
class TranslationTest : public ::testing::Test
{
protected:
    void TearDown() override { Messages::instance()->setLocale(QStringLiteral("zh_CN")); }
    // Sets the locale directly on the shared instance. The stored preference and the announcement
    // are checked only through switchLanguage(), in the last test.
    static void use(const char *locale)
    {
        Messages::instance()->setLocale(QString::fromLatin1(locale));
    }
};

TEST_F(TranslationTest, ChineseTableGivesValuesThatDifferFromKeys)
{
    use("zh_CN");
    EXPECT_EQ(tr_("行情"), QStringLiteral("行情"));
    EXPECT_EQ(tr_("未能找到结果"), QStringLiteral("抱歉，未能找到相关结果"));
    EXPECT_EQ(tr_("(买)"), QStringLiteral("（买）"));
    EXPECT_EQ(tr_("交易品种"), QStringLiteral("交易品种 : "));
    // Two newlines mean that the value spans three lines.
    EXPECT_EQ(tr_("机构内转说明").count(QLatin1Char('\n')), 2);
    EXPECT_EQ(tr_("确认后，将为您转账。\n是否确认提交?"),
              QStringLiteral("确认后，将为您转账。\n是否确认提交?"));
    // Only the English table holds the keys without the trailing space.
    EXPECT_EQ(tr_("涨停:"), QStringLiteral("涨停:"));
}

TEST_F(TranslationTest, EnglishFallsBackToChineseThenToTheKey)
{
    use("en_US");
    EXPECT_EQ(tr_("自选"), QStringLiteral("Watch\nList"));
    EXPECT_EQ(tr_("涨停"), QStringLiteral("涨停")); // absent from the English table
    // Keys match exactly, trailing space included: this one and the next differ only by that
    // space, and each has to find an entry of its own.
    EXPECT_EQ(tr_("涨停:"), QStringLiteral("Limit Up:"));
    EXPECT_NE(tr_("涨停: "), QStringLiteral("涨停: "));
    EXPECT_EQ(tr_("没有这个键"), QStringLiteral("没有这个键"));
    EXPECT_EQ(tr_(QStringLiteral("泰林号")), QStringLiteral("Tavrin ID: "));
    const QString terms = tr_("融资终止时间说明", { QStringLiteral("2026-01-02") });
    EXPECT_TRUE(terms.startsWith(
        QStringLiteral("Tavrin International Limited (hereinafter \"our company\")")));
    EXPECT_TRUE(terms.endsWith(QStringLiteral("being 2026-01-02.")));
}

TEST_F(TranslationTest, LocaleMatchingFollowsLanguageThenFallback)
{
    use("en_GB"); // same language, other country: the English table
    EXPECT_EQ(tr_("涨停:"), QStringLiteral("Limit Up:"));
    use("fr_FR"); // unknown language: the fallback table
    // This key suits the test because its Chinese value differs from the key, so a table hit and a
    // returned key can be told apart.
    EXPECT_EQ(tr_("未能找到结果"), QStringLiteral("抱歉，未能找到相关结果"));
    use(""); // no locale: keys as written
    EXPECT_EQ(tr_("未能找到结果"), QStringLiteral("未能找到结果"));
}

TEST_F(TranslationTest, PlaceholdersAreFilledInOrder)
{
    use("en_US");
    const QString three = tr_("融资终止罚息说明", { "100.00", "2.50", "97.50" });
    EXPECT_TRUE(three.contains(QStringLiteral("principal of your Tavrin Securities account is "
                                              "100.00, the penalty interest amount is 2.50")));
    EXPECT_TRUE(three.contains(QStringLiteral("penalty interest are 97.50,")));
    // The text has three placeholders. Two arguments fill the first two from the left, and the
    // third stays in the result as a literal "%s".
    const QString two = tr_("融资终止罚息说明", { "100.00", "2.50" });
    EXPECT_EQ(two.count(QStringLiteral("%s")), 1);
    use("zh_CN");
    // This text takes one value, so the surplus "HKD" is dropped and not appended.
    EXPECT_EQ(tr_("委托金额高于", { "1,000,000.00", "HKD" }),
              QStringLiteral("委托金额高于最高限额1,000,000.00"));

    struct Case
    {
        QString text;
        QStringList args;
        QString expected;
    };
    // Filling is one pass from left to right. In "a%sb" the first argument is itself "%s"; the
    // search goes on behind the inserted text, so "x" finds no place. A doubled percent sign is no
    // escape: in "%%s" the match starts at the second character, which leaves "%" followed by "1".
    const Case cases[] = {
        { "a%sb%sc", { "1", "2", "3" }, "a1b2c" },
        { "a%sb%sc", { "1" }, "a1b%sc" },
        { "a%sb", { "%s", "x" }, "a%sb" }, // inserted literally, never re-filled
        { "no placeholder", { "1" }, "no placeholder" },
        { "%s%s", {}, "%s%s" },
        { "%%s", { "1" }, "%1" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(fillPlaceholders(c.text, c.args), c.expected) << c.text.toStdString();
}

// A label that retranslates itself on LanguageChange, as every view does.
class LabelView : public QLabel
{
public:
    LabelView() { retranslate(); }
    void retranslate() { setText(tr_("行情")); }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        QLabel::changeEvent(event);
    }
};

TEST_F(TranslationTest, SwitchingRetranslatesViewsAndAnnounces)
{
    use("zh_CN");
    LabelView first, second;
    int announced = 0;
    auto sub = eventbus().on<EventLanguage>([&](const EventLanguage &) { ++announced; });
    Messages::instance()->switchLanguage(true);
    EXPECT_EQ(SharedPrefs::getInt(QStringLiteral("language")), 1);
    EXPECT_EQ(Messages::storedLocale(), QStringLiteral("en_US"));
    // The announcement is waited for, as it need not have arrived when switchLanguage() returns.
    // ASSERT stops the test here because the label checks below rely on the switch being complete.
    ASSERT_TRUE(testsupport::waitUntil([&] { return announced == 1; }));
    EXPECT_EQ(first.text(), tr_("行情"));
    // Without this check the comparison above would also pass if neither the label nor the lookup
    // had left Chinese.
    EXPECT_NE(first.text(), QStringLiteral("行情"));
    EXPECT_EQ(second.text(), first.text());
    Messages::instance()->switchLanguage(false);
    EXPECT_EQ(SharedPrefs::getInt(QStringLiteral("language")), 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return announced == 2; }));
    EXPECT_EQ(first.text(), QStringLiteral("行情"));
}

} // namespace
