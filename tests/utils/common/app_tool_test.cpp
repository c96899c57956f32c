// Money and decimal formatting, quantities, amount texts, e-mail masking, export addresses and
// instrument decimals.
#include <QUrl>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "common/config/services_config.h"
#include "test_support.h"
#include "utils/common/app_tool.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

// Rounding works on the exact binary value of the double, not on the decimal it was typed as.
// 0.125 is stored exactly, so it is a true tie and goes up to 0.13, while 1.005 is stored slightly
// low and gives 1.00. A negative value keeps its sign even when it rounds to zero, as -0.001 does,
// and 1e21 is written out in full without an exponent.
TEST(AppToolFixed, RoundsTheExactDoubleWithTiesAwayFromZero)
{
    struct Case
    {
        double value;
        int digits;
        const char *expected;
    };
    const Case cases[] = {
        { 0.125, 2, "0.13" }, // exact tie
        { 2.5, 0, "3" },
        { -2.5, 0, "-3" },
        { 1.005, 2, "1.00" }, // the double is below 1.005
        { 0.5, 0, "1" },
        { -0.001, 2, "-0.00" },
        { 2.675, 2, "2.67" }, // the double is below the tie
        { 999.995, 2, "1000.00" }, // the double is above it
        { 9.9999, 2, "10.00" },
        { 0, 3, "0.000" },
        { 123456789.125, 2, "123456789.13" },
        { 1e21, 1, "1000000000000000000000.0" },
        { 12.5, 3, "12.500" },
        // Decided far down the expansion: the double just below a tie, the smallest one.
        { std::nextafter(0.125, 0.0), 2, "0.12" },
        { std::nextafter(1.0, 2.0), 16, "1.0000000000000002" },
        { 5e-324, 2, "0.00" },
        { -5e-324, 0, "-0" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppTool::toFixed(c.value, c.digits), QString::fromLatin1(c.expected))
            << c.value << " " << c.digits;
}

// Infinity and NaN have no digits to round, so both formatters answer with dashes, whether or not
// formatMoney gets a digit count and whatever the sign.
TEST(AppToolFixed, NonFiniteShowsDashes)
{
    EXPECT_EQ(AppTool::toFixed(std::numeric_limits<double>::infinity(), 2), "--");
    EXPECT_EQ(AppTool::toFixed(std::nan(""), 2), "--");
    EXPECT_EQ(AppTool::formatMoney(std::numeric_limits<double>::infinity()), "--");
    EXPECT_EQ(AppTool::formatMoney(-std::numeric_limits<double>::infinity(), 2), "--");
}

// With a digit count the value is rounded first and grouped afterwards: 999.5 at 0 digits becomes
// 1000 and then 1,000. Without one the decimals stay as they are, and no comma goes in after the
// point, as 12,345.67891 shows.
TEST(AppToolMoney, GroupsTheIntegerPartOnly)
{
    struct Case
    {
        // A QVariant lets one table mix doubles, integers and texts, and the type matters: the
        // double 100.0 keeps a decimal and gives 100.0, while the integer 999 gives 999.
        QVariant value;
        std::optional<int> toFixed;
        const char *expected;
    };
    // Empty text counts as zero, and text may have spaces around it or an exponent: " 1e3 " with
    // one digit is read as 1000 and shown as 1,000.0.
    const Case cases[] = {
        { 1234567.891, 2, "1,234,567.89" },
        { QStringLiteral("1000"), std::nullopt, "1,000" },
        { QStringLiteral(""), 2, "0.00" },
        { 999.5, 0, "1,000" },
        { -1234.5, std::nullopt, "-1,234.5" },
        { -1234.5, 2, "-1,234.50" },
        { 100.0, std::nullopt, "100.0" },
        { QStringLiteral("-1234567"), std::nullopt, "-1,234,567" },
        { qint64(1234567), std::nullopt, "1,234,567" },
        { QStringLiteral("0.123456"), std::nullopt, "0.123456" },
        { QStringLiteral("12345.67891"), std::nullopt, "12,345.67891" },
        { QStringLiteral(" 1e3 "), 1, "1,000.0" },
        { 999, std::nullopt, "999" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppTool::formatMoney(c.value, c.toFixed), QString::fromLatin1(c.expected))
            << c.value.toString().toStdString();
}

// Text that already holds grouping commas is refused here, so a formatted amount cannot be
// formatted a second time.
TEST(AppToolMoney, TextThatIsNotANumberFails)
{
    EXPECT_FALSE(AppTool::tryFormatMoney(QStringLiteral("1,000"), 2));
    EXPECT_FALSE(AppTool::tryFormatMoney(QStringLiteral("abc"), 0));
    EXPECT_FALSE(AppTool::tryFormatMoney(QStringLiteral("1e"), 0));
    // formatMoney turns the failure into an empty string, not into the dashes it uses for a number
    // that is not finite.
    EXPECT_EQ(AppTool::formatMoney(QStringLiteral("abc"), 2), QString());
}

// The count is cut down to whole lots: 2050 in lots of 500 is four lots, so 2000. A count above
// zero but under one lot is raised to one lot, as 50 becomes 100, while zero stays zero.
TEST(AppToolQuantity, StockCountKeepsWholeLots)
{
    EXPECT_EQ(AppTool::stockCount(250, 100), "200");
    EXPECT_EQ(AppTool::stockCount(50, 100), "100");
    EXPECT_EQ(AppTool::stockCount(100, 100), "100");
    EXPECT_EQ(AppTool::stockCount(0, 100), "0");
    EXPECT_EQ(AppTool::stockCount(199, 100), "100");
    EXPECT_EQ(AppTool::stockCount(2050, 500), "2000");
    EXPECT_EQ(AppTool::stockCount(7, 0), "7"); // no lot: unchanged
}

TEST(AppToolAmounts, ParsesRoundsAndDecoratesAmounts)
{
    // The digit count comes first and the value second. The rounding agrees with toFixed: 1.005 is
    // stored below the tie and drops to 1.0, and 0.25 is an exact tie and rises to 0.3.
    EXPECT_DOUBLE_EQ(AppTool::doubleToDouble(2, 1.005), 1.0);
    EXPECT_DOUBLE_EQ(AppTool::doubleToDouble(1, 0.25), 0.3);
    // Grouping commas are accepted here, unlike in tryFormatMoney; trailing letters still make the
    // parse fail.
    EXPECT_DOUBLE_EQ(*AppTool::stringToDouble(QStringLiteral("1,234.567"), 2), 1234.57);
    EXPECT_FALSE(AppTool::stringToDouble(QStringLiteral("12a"), 2));
    EXPECT_EQ(AppTool::twoDecimalPoint(0.125), "0.13");

    // An amount of 0.001, which two decimals would show as zero, gives dashes, and so does a
    // missing text. Text that cannot be read gives no value at all, so a caller can tell the two
    // apart.
    EXPECT_EQ(AppTool::getOptionStr(QStringLiteral("0.001")), "--");
    EXPECT_EQ(AppTool::getOptionStr(QString()), "--");
    EXPECT_EQ(AppTool::getOptionStr(QStringLiteral("1234.5"), QStringLiteral("HKD")),
              "1,234.50HKD");
    EXPECT_FALSE(AppTool::getOptionStr(QStringLiteral("x")));
    EXPECT_FALSE(AppTool::getOptionStr(QStringLiteral("1,234"))); // commas only pass the zero test
    // The currency follows after a space and is HKD unless another is passed, whereas getOptionStr
    // joins it directly to the figure.
    EXPECT_EQ(AppTool::getEndResultStr(QStringLiteral("-5")), "-5.00 HKD");
    EXPECT_EQ(AppTool::getEndResultStr(QStringLiteral("0"), QStringLiteral("USD")), "--");
}

// Amounts are handled as decimal text, so nothing is lost to a double: the pair that differs only
// by .01 after 21 integer digits is still told apart, which a double's roughly 17 significant
// digits could not do.
TEST(AppToolDecimals, ComparesAndWritesAmountsExactly)
{
    const struct
    {
        const char *a, *b;
        // The sign of the comparison: 1 when a is larger, -1 when it is smaller, 0 when both are
        // the same amount however they are written.
        int order;
    } comparisons[] = {
        { "1234.57", "1234.567", 1 }, // the figure rounded to cents would be equal
        { "1,234.56", "1234.567", -1 },
        { "0.10", ".1", 0 },
        { "-0", "0.00", 0 },
        { "-50", "0", -1 },
        { "9", "10", -1 },
        { "0012.5", "12.50", 0 },
        { "100000000000000000000.01", "100000000000000000000", 1 },
    };
    for (const auto &c : comparisons)
        EXPECT_EQ(AppTool::compareDecimal(c.a, c.b), c.order) << c.a << " " << c.b;
    // An exponent, a leading plus, a second point or a text without digits has no order, so the
    // result is empty and not 0, which would mean equal.
    for (const char *bad : { "", ".", "-", "1.2.3", "1e3", "12a", "+1" })
        EXPECT_EQ(AppTool::compareDecimal(bad, "0"), std::nullopt) << bad;

    // The normal form drops commas and a bare trailing point, adds the zero before a leading point
    // and takes the minus sign off a zero.
    EXPECT_EQ(AppTool::normalDecimal("1,234."), "1234");
    EXPECT_EQ(AppTool::normalDecimal(".50"), "0.50");
    EXPECT_EQ(AppTool::normalDecimal("-0.00"), "0.00");
    EXPECT_EQ(AppTool::normalDecimal("abc"), std::nullopt);

    EXPECT_EQ(AppTool::decimalOf(19.99), "19.99");
    EXPECT_EQ(AppTool::decimalOf(1e6), "1000000");
    EXPECT_EQ(AppTool::decimalOf(-50), "-50");
    EXPECT_EQ(AppTool::decimalOf(qInf()), std::nullopt);
    // Digits past the limit are cut and not rounded, so the result moves toward zero: -5.678 gives
    // -5.67 where rounding would give -5.68. Short amounts are padded, and a result of zero loses
    // its sign, unlike in toFixed.
    EXPECT_EQ(AppTool::cutDecimal("1234.567", 2), "1234.56");
    EXPECT_EQ(AppTool::cutDecimal("-0.001", 2), "0.00");
    EXPECT_EQ(AppTool::cutDecimal("-5.678", 2), "-5.67");
    EXPECT_EQ(AppTool::cutDecimal("7", 2), "7.00");
}

// A local part of two characters stays readable. From three on, only the first and last remain
// around five stars; the number of stars is fixed, so the mask does not tell the real length.
TEST(AppToolEmail, MasksLongLocalParts)
{
    EXPECT_EQ(AppTool::emailStar(QString()), QString());
    EXPECT_EQ(AppTool::emailStar(QStringLiteral("ab@x.com")), "ab@x.com");
    EXPECT_EQ(AppTool::emailStar(QStringLiteral("abc@x.com")), "a*****c@x.com");
    EXPECT_EQ(AppTool::emailStar(QStringLiteral("abcdefghijklmnopqrst@mail.example.org")),
              "a*****t@mail.example.org");
    // With two @ signs the masked part ends at the first and the domain starts after the last, so
    // the d between them disappears. Text without an @ is masked as one local part.
    EXPECT_EQ(AppTool::emailStar(QStringLiteral("abc@d@e.com")), "a*****c@e.com");
    EXPECT_EQ(AppTool::emailStar(QStringLiteral("abcdef")), "a*****f");
}

TEST(AppToolCursor, PlacesTheCaret)
{
    EXPECT_EQ(AppTool::cursorLeft(QStringLiteral("12.5")), (EditingValue { "12.5", 0 }));
    EXPECT_EQ(AppTool::cursorRight(QStringLiteral("12.5")), (EditingValue { "12.5", 4 }));
}

// Catches the addresses that AppTool would open, so no browser starts, and gives the export
// address a known base, token and user id.
class AppToolWeb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Returning true reports a successful launch to AppTool. The function captures the
        // fixture, so it must not outlive it; TearDown takes it out again.
        AppTool::setUrlOpener([this](const QUrl &url) {
            m_opened << url.toString(QUrl::FullyEncoded);
            return true;
        });
        // The base ends in a slash and the export paths start without one; the expected addresses
        // have exactly one slash between them.
        ServicesConfig::setFinanceApiBaseUrl(QStringLiteral("http://127.0.0.1:8080/"));
        SharedPrefs::set(QStringLiteral("token"), QStringLiteral("tok en/1"));
        // A user id past 32 bits, stored as the INI file gives it back after a restart.
        SharedPrefs::set(QStringLiteral("userId"), QStringLiteral("4294967338"));
    }
    void TearDown() override
    {
        AppTool::setUrlOpener({});
        ServicesConfig::reset();
    }
    QStringList m_opened;
};

// The stored token replaces the caller's "old" value but keeps its place at the front. The
// caller's other parameters follow in their order, and the market, version and user id are added
// at the end.
TEST_F(AppToolWeb, ExportAddressKeepsOrderAndEncodesValues)
{
    const AppTool::Params params = {
        { QStringLiteral("token"), QStringLiteral("old") },
        { QStringLiteral("startDate"), QStringLiteral("2026-01-02") },
        { QStringLiteral("name"), QStringLiteral("腾讯 & co!*'()~") },
        { QStringLiteral("page"), 1 },
    };
    EXPECT_EQ(AppTool::exportWebAddress(QStringLiteral("FinanceAppAPI/trade/exportWeiTuo"), params),
              QStringLiteral("http://127.0.0.1:8080/FinanceAppAPI/trade/exportWeiTuo?"
                             "token=tok%20en%2F1&startDate=2026-01-02"
                             "&name=%E8%85%BE%E8%AE%AF%20%26%20co!*'()~&page=1"
                             "&marketNo=PC_Vexlo&versionNo=20209&uid=4294967338"));
    // Without parameters there is no token to replace, so the query starts directly with marketNo.
    EXPECT_TRUE(AppTool().launchExportWeb(QStringLiteral("FinanceAppAPI/trade/exportCengjiao")));
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_TRUE(m_opened.first().startsWith("http://127.0.0.1:8080/FinanceAppAPI/trade/"
                                            "exportCengjiao?marketNo=PC_Vexlo&versionNo=20209"));
}

TEST_F(AppToolWeb, OnlyWebAddressesAreOpened)
{
    const AppTool tool;
    EXPECT_TRUE(tool.launchInWebViewOrVC(QStringLiteral("https://example.com/review?a=1")));
    EXPECT_TRUE(tool.launchInWebViewOrVC(QStringLiteral("HTTP://example.com")));
    for (const char *refused : { "file:///etc/passwd", "javascript:alert(1)", "C:\\update.exe",
                                 "ftp://example.com", "", "http://" })
        EXPECT_FALSE(tool.launchInWebViewOrVC(QString::fromLatin1(refused))) << refused;
    // Only the two accepted addresses reached the opener, so a refusal happens before it is
    // called.
    EXPECT_EQ(m_opened.size(), 2);
}

// A Qt message handler is a plain function pointer, so its lambda cannot capture a local list; the
// lines are kept in static storage instead.
QStringList &consoleLines()
{
    static QStringList lines;
    return lines;
}

TEST_F(AppToolWeb, RefusedExportAddressIsNotWrittenToTheLog)
{
    // Replaces the fixture's recorder with an opener that fails, since the message under test is
    // written on a failed launch.
    AppTool::setUrlOpener([](const QUrl &) { return false; });
    consoleLines().clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { consoleLines() << text; });
    const bool launched = AppTool().launchExportWeb(
        QStringLiteral("FinanceAppAPI/trade/exportWeiTuo"),
        { { QStringLiteral("startDate"), QStringLiteral("2026-01-02") } });
    // The previous handler goes back before the checks, so the collected lines cover this one
    // launch and later messages take their usual way.
    qInstallMessageHandler(previous);
    EXPECT_FALSE(launched);
    const QString text = consoleLines().join('\n');
    EXPECT_TRUE(text.contains("Could not launch the web address")) << text.toStdString();
    for (const char *hidden :
         { "4294967338", "tok", "uid", "2026-01-02", "?", "127.0.0.1", "exportWeiTuo" })
        EXPECT_FALSE(text.contains(QLatin1String(hidden))) << hidden << ": " << text.toStdString();
}

TEST(AppToolAccount, FrozenExactlyWhenStateIsTwo)
{
    struct Case
    {
        std::optional<qint64> state;
        bool frozen;
    };
    for (const Case &c :
         { Case { 2, true }, Case { 1, false }, Case { 0, false }, Case { std::nullopt, false } }) {
        // The answer is posted to the event loop and not given inside the call. The state is
        // copied into the queued call, so that call does not depend on the loop variable.
        AppTool::setAccountStateSource([&c](std::function<void(std::optional<qint64>)> answer) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [answer, s = c.state] { answer(s); },
                Qt::QueuedConnection);
        });
        std::optional<bool> frozen;
        AppTool().isAccountFreeze([&](bool f) { frozen = f; });
        EXPECT_FALSE(frozen.has_value()); // asynchronous
        // An assertion and not an expectation, because the next line reads the optional and must
        // not do so while it is empty.
        ASSERT_TRUE(testsupport::waitUntil([&] { return frozen.has_value(); }));
        EXPECT_EQ(*frozen, c.frozen);
    }
    // With no source set, the callback still gets an answer, and the account counts as not frozen.
    AppTool::setAccountStateSource({});
    std::optional<bool> frozen;
    AppTool().isAccountFreeze([&](bool f) { frozen = f; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return frozen.has_value(); }));
    EXPECT_FALSE(*frozen);
}

} // namespace
