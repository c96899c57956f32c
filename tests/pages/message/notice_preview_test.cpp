// The preview line of a notice: text of the body only, tolerant of any markup.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "pages/message/notice_preview.h"

namespace {

TEST(NoticePreview, TextOfTheBodyWithoutMarkup)
{
    struct Case
    {
        const char *html;
        const char *preview;
    } const cases[] = {
        { "<p>  word <b>second</b></p>", "word second" },
        { "", "" },
        { "plain text", "plain text" },
        { "<p>a</p><p>b</p>", "ab" },
        { "<p>line one\n   line two</p>", "line one line two" },
        { "\n\t <div>\n  <p>indented</p>\n</div>", "indented" },
        // Comments, attributes, script and style content give nothing.
        { "<!-- hidden <b>x</b> --><p>shown</p>", "shown" },
        { "<p title=\"a > b\" data-x='<i>'>kept</p>", "kept" },
        { "<script>var s = '<p>no</p>';</script><p>yes</p>", "yes" },
        { "<SCRIPT type=\"text/javascript\">alert(1)</Script>after", "after" },
        { "<style>p { color: red }</style>styled", "styled" },
        { "<html><head><title>Head title</title></head><body><p>body</p></body></html>", "body" },
        { "<!DOCTYPE html><?xml version=\"1.0\"?><p>doc</p>", "doc" },
        // Character references.
        { "<p>A&amp;B &lt;tag&gt; &quot;q&quot;</p>", "A&B <tag> \"q\"" },
        { "&#x4E0D;&#19994;&#65;", "不业A" },
        { "&#128512; smile", "\U0001F600 smile" },
        { "&nbsp;&nbsp;lead", "lead" },
        { "a&nbsp;&nbsp;b", "a\u00A0\u00A0b" },
        { "AT&T &unknown; &#xZZ; &", "AT&T &unknown; &#xZZ; &" },
        { "&#0;&#x110000;&#xD800;", "\uFFFD\uFFFD\uFFFD" },
        // Broken markup never fails.
        { "<p>open <b>bold", "open bold" },
        { "1 < 2 and 3 > 2", "1 < 2 and 3 > 2" },
        { "<!-- never closed <p>lost</p>", "" },
        { "<script>never closed <p>lost</p>", "" },
        { "text <p unterminated", "text" },
        { "<", "<" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoticePreview::text(QString::fromUtf8(c.html)), QString::fromUtf8(c.preview))
            << c.html;
}

TEST(NoticePreview, LongAndHugeBodiesAreCutAndOnlyTheirStartIsRead)
{
    const QString many = QStringLiteral("<p>%1</p>").arg(QString(300, QLatin1Char('x')));
    EXPECT_EQ(NoticePreview::text(many), QString(200, QLatin1Char('x')));

    // 1 MiB of markup with its only text past the first 64 KiB: nothing to show.
    QString tags;
    while (tags.size() < 1024 * 1024)
        tags += QStringLiteral("<span class=\"c\"></span>");
    EXPECT_EQ(NoticePreview::text(tags + QStringLiteral("late text")), QString());

    // 1 MiB of one unterminated comment, and of text: neither fails.
    EXPECT_EQ(NoticePreview::text(QStringLiteral("<!--") + QString(1024 * 1024, QLatin1Char('a'))),
              QString());
    const QString text(1024 * 1024, QChar(u'字'));
    EXPECT_EQ(NoticePreview::text(text), QString(200, QChar(u'字')));
}

} // namespace
