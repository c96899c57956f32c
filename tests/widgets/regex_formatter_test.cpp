/*
 * Checks a formatter that accepts or refuses an edit as a whole, by matching the text that would
 * result against a pattern. It is tried through formatEditUpdate(), through accepts() and as the
 * validator of a line edit.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "widgets/regex_formatter.h"

TEST(RegexFormatterTest, NoWhiteSpaceAnywhere)
{
    const RegexFormatter formatter("^[^\\s]*$");
    struct Case
    {
        QString text;
        bool kept;
    };
    const QList<Case> cases {
        { "abc", true },       { "a@b.com", true },   { "密码123", true },   { "a b", false },
        { "ab ", false },      { " ab", false },      { "a\tb", false },     { "ab\n", false },
        { "ab\r\n", false },   { "a\u3000b", false }, { "a\u00a0b", false }, { "a\ufeffb", false },
        { "a\u2028b", false }, { "a\u200ab", false },
    };
    // Differs from every case, so a refused edit cannot be mistaken for a kept one.
    const RegexFormatter::Value old { "x", 1 };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const RegexFormatter::Value proposed { c.text, int(c.text.size()) };
        EXPECT_EQ(formatter.formatEditUpdate(old, proposed), c.kept ? proposed : old);
    }
    // Deleting everything is allowed and leaves no selection.
    EXPECT_EQ(formatter.formatEditUpdate(old, { "", 0 }), (RegexFormatter::Value { "", -1 }));
}

TEST(RegexFormatterTest, DollarMatchesOnlyAtTheEnd)
{
    // In Qt's expressions a plain $ also matches before a final line break and would let "abc\n"
    // through, while \z does not. Inside brackets $ is an ordinary character and stays.
    EXPECT_EQ(RegexFormatter::toQtPattern("^a$"), "^a\\z");
    EXPECT_EQ(RegexFormatter::toQtPattern("[$]"), "[$]");
    EXPECT_FALSE(RegexFormatter("^[a-z]+$").accepts("abc\n"));
    EXPECT_TRUE(RegexFormatter("^[a-z]+$").accepts("abc"));
    EXPECT_FALSE(RegexFormatter("^[a-z]+$").accepts("ABC")); // case-sensitive
}

TEST(RegexFormatterTest, LineEditRefusesTheWholeEdit)
{
    QLineEdit edit;
    // A line edit does not take ownership of its validator, so the edit is passed as its parent.
    edit.setValidator(new RegexFormatter("^[^\\s]*$", &edit));
    edit.show();
    edit.setFocus();
    QTest::keyClicks(&edit, "ab");
    QTest::keyClick(&edit, Qt::Key_Space);
    QTest::keyClicks(&edit, "c");
    EXPECT_EQ(edit.text(), "abc");

    // Pasting two words into an empty field leaves it empty.
    edit.clear();
    edit.insert("two words");
    EXPECT_EQ(edit.text(), "");
    edit.insert("one");
    EXPECT_EQ(edit.text(), "one");
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "");
}
