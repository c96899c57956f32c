// Volume abbreviation, the e-mail check, MD5 and amount texts.
#include <gtest/gtest.h>

#include "utils/common/qx_utils.h"

namespace {

// A value must exceed a limit to be shortened: 100000 stays grouped, 100001 is divided by 10000,
// and 100000000 still uses the smaller unit. Negative amounts lie below both limits and are
// written in full.
TEST(QxUtilsBigNum, AbbreviatesAboveStrictThresholds)
{
    EXPECT_EQ(QxUtils::bigNumChange(100000), "100,000.00");
    EXPECT_EQ(QxUtils::bigNumChange(100001), QStringLiteral("10.00万"));
    EXPECT_EQ(QxUtils::bigNumChange(100000000), QStringLiteral("10000.00万"));
    EXPECT_EQ(QxUtils::bigNumChange(250000000), QStringLiteral("2.50亿"));
    EXPECT_EQ(QxUtils::bigNumChange(-5000000), "-5,000,000.00");
    // This variant drops the decimals only below the first limit, rounding 99999.6 to 100,000;
    // shortened values keep two.
    EXPECT_EQ(QxUtils::bigNumChangeNoZero(99999.6), "100,000");
    EXPECT_EQ(QxUtils::bigNumChangeNoZero(150000), QStringLiteral("15.00万"));
    EXPECT_EQ(QxUtils::bigNumChangeNoZero(1234.4), "1,234");
    EXPECT_EQ(QxUtils::bigNumChange(std::numeric_limits<double>::infinity()), "--");
}

// The whole text must match. The rows with a line break matter because a pattern's end anchor may
// accept one trailing newline.
TEST(QxUtilsEmail, AcceptsOnlyWholeAsciiAddresses)
{
    for (const char *good :
         { "a@b.c", "first.last+tag@mail-host.example.com", "a_b@c-d.e-f", "A1@B2.C3" })
        EXPECT_TRUE(QxUtils::isEmail(QString::fromLatin1(good))) << good;
    const QString bad[] = { "a@b",     "a b@c.d",  "a@b.c\n",
                            "\na@b.c", "@b.c",     "a@.c",
                            "a@b.",    "a..b@c.d", QStringLiteral("用户@b.c"),
                            "",        "a@b.c d" };
    for (const QString &text : bad)
        EXPECT_FALSE(QxUtils::isEmail(text)) << text.toStdString();
}

TEST(QxUtilsText, Md5AndAmountTexts)
{
    EXPECT_EQ(QxUtils::stringMD5(QStringLiteral("123456")), "e10adc3949ba59abbe56e057f20f883e");
    EXPECT_EQ(QxUtils::stringMD5(QStringLiteral("密码")).size(), 32);
    EXPECT_EQ(QxUtils::stringMD5(QStringLiteral("密码")),
              QxUtils::stringMD5(QStringLiteral("密码")).toLower());
    // Spaces around the number are ignored and two decimals are written; unreadable text or a
    // missing value gives an empty string.
    EXPECT_EQ(QxUtils::stringByValueString(QStringLiteral("0.125")), "0.13");
    EXPECT_EQ(QxUtils::stringByValueString(QStringLiteral(" 12 ")), "12.00");
    EXPECT_EQ(QxUtils::stringByValueString(QStringLiteral("n/a")), QString());
    EXPECT_EQ(QxUtils::stringByValueDouble(std::nullopt), QString());
}

} // namespace
