#include <gtest/gtest.h>

#include "dialog/trade/input_format.h"
#include "utils/common/app_tool.h"

namespace {

// Each edit of the amount field: the previous text, the proposed one, what is shown.
TEST(InputFormatTest, AmountRuleOfEveryEdit)
{
    const struct
    {
        const char *oldText, *newText, *shown;
    } cases[] = {
        { "", ".", "0." }, // a leading point
        { "", ".5", "0." }, // whatever followed it
        { "12.5", "12.56", "12.56" },
        { "12.56", "12.567", "12.56" }, // a third decimal keeps the previous text
        { "1,234.56", "1,234.567", "1,234.56" }, // ... separators included
        { "", "12,345.678", "" }, // a paste with three decimals is refused as a whole
        { "", "12,345.67", "12345.67" }, // separators dropped; the form groups again
        { "12.5", "12.5.", "12.5" }, // a second point cuts
        { "1.", "1..", "1." },
        { "12.34", "12.34.", "12.34" }, // the rest after the first point is too long
        { "1", "1a-2e3", "123" }, // no sign, no exponent, no letters
        { "1234", "1234.", "1234." },
        { "5", "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(InputFormat::formatEditUpdate(c.oldText, c.newText), QString(c.shown))
            << c.oldText << " -> " << c.newText;
}

// The form then groups the integer part without touching the decimals as typed.
TEST(InputFormatTest, AcceptedTextIsGroupedUnrounded)
{
    EXPECT_EQ(AppTool::formatMoney(InputFormat::formatEditUpdate("123", "1234.5")), "1,234.5");
    EXPECT_EQ(AppTool::formatMoney(InputFormat::formatEditUpdate("1,234", "1,2345.")), "12,345.");
    EXPECT_EQ(AppTool::formatMoney(InputFormat::formatEditUpdate("", ".")), "0.");
}

} // namespace
