#include "pages/message/notice_preview.h"

#include <QChar>
#include <QHash>

namespace {

// The named references notices use; anything else stays as written.
const QHash<QString, char32_t> &namedReferences()
{
    static const QHash<QString, char32_t> names = {
        { QStringLiteral("amp"), U'&' },         { QStringLiteral("lt"), U'<' },
        { QStringLiteral("gt"), U'>' },          { QStringLiteral("quot"), U'"' },
        { QStringLiteral("apos"), U'\'' },       { QStringLiteral("nbsp"), U'\u00A0' },
        { QStringLiteral("mdash"), U'\u2014' },  { QStringLiteral("ndash"), U'\u2013' },
        { QStringLiteral("hellip"), U'\u2026' }, { QStringLiteral("middot"), U'\u00B7' },
        { QStringLiteral("ldquo"), U'\u201C' },  { QStringLiteral("rdquo"), U'\u201D' },
        { QStringLiteral("lsquo"), U'\u2018' },  { QStringLiteral("rsquo"), U'\u2019' },
        { QStringLiteral("copy"), U'\u00A9' },   { QStringLiteral("reg"), U'\u00AE' },
        { QStringLiteral("yen"), U'\u00A5' },    { QStringLiteral("times"), U'\u00D7' },
    };
    return names;
}

// The value of `c` as a digit of `base` (10 or 16), or -1.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Elements whose content is never text of the body: scripts, style sheets and the head's title.
bool isSkippedElement(const QString &name)
{
    return name == QLatin1String("script") || name == QLatin1String("style")
        || name == QLatin1String("title");
}

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':'; }

// Decodes the reference starting at html[i] == '&' into `out`; returns the index after it,
// or i + 1 (the '&' written as it is) when it is not a reference.
qsizetype decodeReference(const QString &html, qsizetype i, QString &out)
{
    const qsizetype n = html.size();
    qsizetype j = i + 1;
    char32_t code = 0;
    bool found = false;
    if (j < n && html[j] == u'#') {
        ++j;
        const bool hex = j < n && (html[j] == u'x' || html[j] == u'X');
        if (hex)
            ++j;
        const qsizetype digitsStart = j;
        quint64 value = 0;
        while (j < n && j - digitsStart < 8) {
            const int digit = digitValue(html[j], hex ? 16 : 10);
            if (digit < 0)
                break;
            value = value * (hex ? 16 : 10) + quint64(digit);
            ++j;
        }
        if (j > digitsStart) {
            found = true;
            code = (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
                ? U'\uFFFD'
                : char32_t(value);
        }
    } else {
        const qsizetype nameStart = j;
        while (j < n && j - nameStart < 10 && html[j].isLetterOrNumber())
            ++j;
        const auto it = namedReferences().constFind(html.mid(nameStart, j - nameStart));
        if (j > nameStart && it != namedReferences().cend()) {
            found = true;
            code = *it;
        }
    }
    if (!found) {
        out += u'&';
        return i + 1;
    }
    if (j < n && html[j] == u';')
        ++j;
    if (QChar::requiresSurrogates(code)) {
        out += QChar(QChar::highSurrogate(code));
        out += QChar(QChar::lowSurrogate(code));
    } else {
        out += QChar(char16_t(code));
    }
    return j;
}

// The index after the end of the tag opening at html[i] == '<' (past '>', quotes respected),
// or n when it never ends.
qsizetype tagEnd(const QString &html, qsizetype i)
{
    const qsizetype n = html.size();
    QChar quote;
    for (qsizetype j = i + 1; j < n; ++j) {
        const QChar c = html[j];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return j + 1;
        }
    }
    return n;
}

} // namespace

QString NoticePreview::text(const QString &body)
{
    const QString html = body.left(kMaxInput);
    const QStringView view(html);
    const qsizetype n = html.size();
    QString out;
    out.reserve(kMaxOutput + 2);
    // Source white space (line breaks, indentation) reads as one blank, as a browser shows it;
    // leading white space is dropped. A decoded no-break space stays as written.
    bool pendingBlank = false;
    const auto put = [&](QChar c, bool decoded) {
        if (!decoded && c.isSpace()) {
            pendingBlank = !out.isEmpty();
            return;
        }
        if (out.isEmpty() && c.isSpace())
            return;
        if (pendingBlank)
            out += u' ';
        pendingBlank = false;
        out += c;
    };
    qsizetype i = 0;
    while (i < n && out.size() < kMaxOutput) {
        const QChar c = html[i];
        if (c == u'&') {
            QString decoded;
            i = decodeReference(html, i, decoded);
            for (QChar d : std::as_const(decoded))
                put(d, decoded != QLatin1String("&"));
            continue;
        }
        if (c != u'<') {
            put(c, false);
            ++i;
            continue;
        }
        if (view.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            i = end < 0 ? n : end + 3;
            continue;
        }
        const QChar first = i + 1 < n ? html[i + 1] : QChar();
        if (!(first.isLetter() || first == u'/' || first == u'!' || first == u'?')) {
            put(c, false); // a lone '<' is text
            ++i;
            continue;
        }
        qsizetype nameStart = i + 1;
        const bool closing = html[nameStart] == u'/';
        if (closing)
            ++nameStart;
        qsizetype nameEnd = nameStart;
        while (nameEnd < n && isNameChar(html[nameEnd]))
            ++nameEnd;
        const QString name = html.mid(nameStart, nameEnd - nameStart).toLower();
        i = tagEnd(html, i);
        if (closing || !isSkippedElement(name))
            continue;
        // Raw text up to the matching end tag, or to the end of what is read.
        const qsizetype end = html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
        i = end < 0 ? n : tagEnd(html, end);
    }
    return out.left(kMaxOutput);
}
