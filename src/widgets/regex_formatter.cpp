/*
 * Turns an ECMAScript pattern into one Qt runs and uses it to accept or refuse whole texts. The
 * constructor converts and anchors the pattern once; validate() and formatEditUpdate() both decide
 * through accepts(). Since each edit is judged as it stands, a pattern must also match the partial
 * texts on the way: "\d{4}" would refuse the first typed digit.
 */
#include "widgets/regex_formatter.h"

namespace {
// ECMAScript's WhiteSpace and LineTerminator characters, as the body of a character class.
const QString kEcmaSpace = QStringLiteral(
    "\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}"
    "\\x{205F}\\x{3000}\\x{FEFF}");
} // namespace

RegexFormatter::RegexFormatter(const QString &pattern, QObject *parent)
    : QValidator(parent)
    , m_pattern(pattern)
    , m_regex(QRegularExpression::anchoredPattern(toQtPattern(pattern)))
{
    // An invalid pattern is only logged; from then on accepts() takes nothing but empty text.
    if (!m_regex.isValid())
        qWarning() << "RegexFormatter: invalid pattern" << pattern << m_regex.errorString();
}

QString RegexFormatter::toQtPattern(const QString &ecmaPattern)
{
    QString out;
    bool inClass = false;
    for (int i = 0; i < ecmaPattern.size(); ++i) {
        const QChar c = ecmaPattern[i];
        // An escape is consumed as a pair, so "\]" does not close a class and "\$" stays a literal
        // dollar.
        if (c == u'\\' && i + 1 < ecmaPattern.size()) {
            const QChar next = ecmaPattern[++i];
            // Inside a class only the characters are added, as the brackets are already there:
            // "[\s,]" must not become nested.
            if (next == u's')
                out += inClass ? kEcmaSpace : u'[' + kEcmaSpace + u']';
            else if (next == u'S' && !inClass)
                out += QStringLiteral("[^") + kEcmaSpace + u']';
            else {
                out += c;
                out += next;
            }
            continue;
        }
        if (inClass) {
            if (c == u']')
                inClass = false;
            out += c;
        } else if (c == u'[') {
            inClass = true;
            out += c;
            // A leading "^" or "]" belongs to the class, not its end.
            if (i + 1 < ecmaPattern.size() && ecmaPattern[i + 1] == u'^')
                out += ecmaPattern[++i];
        } else if (c == u'$') {
            // Qt's "$" would also match before a final newline, so "a$" could find a match in
            // "a\n"; "\z" does not.
            out += QStringLiteral("\\z");
        } else {
            out += c;
        }
    }
    return out;
}

bool RegexFormatter::accepts(const QString &text) const
{
    return text.isEmpty() || (m_regex.isValid() && m_regex.match(text).hasMatch());
}

RegexFormatter::Value RegexFormatter::formatEditUpdate(const Value &oldValue,
                                                       const Value &newValue) const
{
    if (newValue.text.isEmpty())
        return Value { QString(), -1 };
    if (accepts(newValue.text))
        return newValue;
    return oldValue;
}

QValidator::State RegexFormatter::validate(QString &input, int &) const
{
    // A refused edit leaves the input's previous text in place.
    return accepts(input) ? Acceptable : Invalid;
}
