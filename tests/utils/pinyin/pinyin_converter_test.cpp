/*
 * Pins down how names become pinyin keys: the initials of the readings, then the full readings,
 * with nothing between them. A table of names goes through the shared converter one at a time;
 * further tests look up single characters in the readings table, convert a name holding a
 * character without a reading, and compare converting a list with converting its names singly.
 */
#include <gtest/gtest.h>

#include "utils/pinyin/pinyin_converter.h"
#include "utils/pinyin/pinyin_table.h"

namespace {

struct KeyCase
{
    const char *name;
    // For 平安银行 this is "payh" followed directly by "pinganyinhang".
    const char *key;
};

class PinyinKeyTest : public testing::TestWithParam<KeyCase>
{ };

TEST_P(PinyinKeyTest, KeyIsInitialsThenFullReading)
{
    const KeyCase &c = GetParam();
    EXPECT_EQ(PinyinConverter::instance().key(QString::fromUtf8(c.name)), QString::fromUtf8(c.key))
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, PinyinKeyTest,
    testing::Values(
        // plain readings
        KeyCase { "平安银行", "payhpinganyinhang" }, KeyCase { "腾讯控股", "txkgtengxunkonggu" },
        // polyphonic characters read by their word
        KeyCase { "重庆啤酒", "cqpjchongqingpijiu" }, KeyCase { "长城汽车", "ccqcchangchengqiche" },
        KeyCase { "西藏药业", "xzyyxizangyaoye" }, KeyCase { "格力空调", "glktgelikongtiao" },
        KeyCase { "中国重工", "zgzgzhongguozhonggong" },
        // traditional characters become simplified before reading
        KeyCase { "匯豐控股", "hfkghuifengkonggu" }, KeyCase { "中國銀行", "zgyhzhongguoyinhang" },
        // Latin letters, digits and symbols stay as they are, in both halves
        KeyCase { "ABC123", "ABC123ABC123" }, KeyCase { "TCL科技", "TCLkjTCLkeji" },
        KeyCase { "*ST银行", "*STyh*STyinhang" },
        // 〇 is a Chinese character
        KeyCase { "〇二", "lelinger" }, KeyCase { "", "" }));

TEST(PinyinTable, ReadingsComeFromTheGeneratedTableWithoutTones)
{
    EXPECT_EQ(PinyinTable::reading(U'中'), QLatin1StringView("zhong"));
    // The vowel ü is written as v, so 绿 reads "lv".
    EXPECT_EQ(PinyinTable::reading(U'绿'), QLatin1StringView("lv"));
    EXPECT_EQ(PinyinTable::reading(U'銀'), QLatin1StringView("yin")); // traditional form too
    // A character above U+FFFF takes two QChars in a QString, so the lookup goes by code point.
    EXPECT_EQ(PinyinTable::reading(0x20000), QLatin1StringView("he")); // supplementary plane
    EXPECT_TRUE(PinyinTable::reading(U'a').isEmpty());
    EXPECT_TRUE(PinyinTable::isChinese(U'〇'));
    EXPECT_FALSE(PinyinTable::isChinese(U'。'));
}

TEST(PinyinConverter, CharacterWithoutReadingGivesOneBlankInTheFullReading)
{
    // U+9FEF: an ideograph the readings table does not cover
    const QString name = QStringLiteral("中") + QChar(0x9FEF);
    // Guards the premise: should the table gain a reading for this character, the test stops here
    // instead of failing on the strings below.
    ASSERT_TRUE(PinyinTable::reading(0x9FEF).isEmpty());
    EXPECT_EQ(PinyinConverter::fullReading(name), QStringLiteral("zhong "));
    // The initials get nothing for the unread character, unlike the full reading, so the two
    // halves of a key need not match in their count of characters.
    EXPECT_EQ(PinyinConverter::initials(name), QStringLiteral("z"));
}

TEST(PinyinConverter, BatchConversionMatchesOneByOne)
{
    // The empty name and the one holding 0x1F must each still give exactly one key. If either were
    // dropped or split, the keys after it would move by a place; a normal name stands last to show
    // that.
    const QStringList names { QStringLiteral("匯豐控股"), QStringLiteral("長江實業"), QString(),
                              QStringLiteral("a") + QChar(0x1F)
                                  + QStringLiteral("銀"), // holds the separator
                              QStringLiteral("臺積電") };
    QStringList single;
    for (const QString &n : names)
        single.append(PinyinConverter::instance().key(n));
    EXPECT_EQ(PinyinConverter::instance().keys(names), single);
    EXPECT_EQ(single[1], QStringLiteral("cjsychangjiangshiye"));
}

} // namespace
