// The decimal input filter and the all-fields-filled listener, on real line edits.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "utils/common/precision_limit_formatter.h"
#include "utils/common/qx_text_field_change.h"

namespace {

// Each row proposes a new text over the old "1.2" and expects the text and caret that result. A
// text with too many decimals or a second point brings back the old value; a zero followed by
// another digit shrinks to "0", and a leading point becomes "0." with the caret at 2.
TEST(PrecisionLimitFormatterRules, FirstMatchingRuleWins)
{
    struct Case
    {
        int scale;
        const char *oldText;
        const char *newText;
        EditingValue expected;
    };
    const EditingValue keepOld { "1.2", 3 };
    const Case cases[] = {
        { 2, "1.2", "0.5", { "0.5", 3 } }, { 2, "1.2", "12.34", { "12.34", 5 } },
        { 2, "1.2", "12.345", keepOld },   { 2, "1.2", "1.2.3", keepOld },
        { 2, "1.2", "05", { "0", 1 } },    { 2, "1.2", "00", { "0", 1 } },
        { 2, "1.2", ".5", { "0.", 2 } },   { 2, "1.2", ".", { "0.", 2 } },
        { 2, "1.2", "", { "", 0 } },       { 2, "1.2", "abc", keepOld },
        { 2, "1.2", "1a", { "1a", 2 } }, // holds a digit: the pattern alone decides
        { 0, "1.2", "0", { "0", 1 } },     { 0, "1.2", "5.", { "5.", 2 } },
        { 0, "1.2", "5.1", keepOld },      { 3, "1.2", "0.123", { "0.123", 5 } },
    };
    for (const Case &c : cases) {
        const PrecisionLimitFormatter filter(c.scale, QStringLiteral("[0-9]"));
        // The caret sits at the end of the proposed text, as after typing; strlen gives its
        // position because these texts are plain ASCII.
        const EditingValue proposed { QString::fromLatin1(c.newText), int(strlen(c.newText)) };
        EXPECT_EQ(filter.formatEditUpdate(keepOld, proposed), c.expected)
            << c.scale << " " << c.newText;
    }
}

TEST(PrecisionLimitFormatterField, TypingKeepsTheFieldValid)
{
    QLineEdit edit;
    PrecisionLimitFormatter(2, QStringLiteral("[0-9]")).install(&edit);
    // Each key is a separate edit: the final 5 would make a third decimal, so the field stays at
    // 12.34.
    QTest::keyClicks(&edit, QStringLiteral("12.345"));
    EXPECT_EQ(edit.text(), "12.34");
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral(".5"));
    EXPECT_EQ(edit.text(), "0.5");
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("007"));
    EXPECT_EQ(edit.text(), "0");
    edit.setText(QStringLiteral("9.99")); // set by the program: accepted as it is
    QTest::keyClicks(&edit, QStringLiteral("9"));
    EXPECT_EQ(edit.text(), "9.99");
}

// Each text change gives one report about all fields together. Blanks alone, including the
// ideographic space U+3000, do not fill a field, so only " y " yields true.
TEST(QxTextFieldChangeTest, ReportsWhetherEveryFieldHoldsText)
{
    QLineEdit a, b;
    QList<bool> reports;
    QxTextFieldChange listener({ &a, &b }, [&](bool filled) { reports << filled; });
    a.setText(QStringLiteral("x"));
    b.setText(QStringLiteral("  \u3000"));
    b.setText(QStringLiteral(" y "));
    a.clear();
    EXPECT_EQ(reports, (QList<bool> { false, false, true, false }));
    EXPECT_FALSE(QxTextFieldChange::allFilled({ &a, &b }));
}

} // namespace
