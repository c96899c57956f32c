/*
 * Turns HTTP bodies into log text with secrets and personal values masked and the length limited.
 * There are two routes: decodeBody(), masked() and structured() work on a value tree, while
 * bodyText() checks the body and lets StructuredPrinter mask and print it in one pass. Both use
 * the same key sets and masking helpers and aim at the same layout, so a change to the rules or
 * the layout of one has to be made in the other. Text that is not JSON goes to rawText(), which
 * only limits its length.
 */
#include "utils/http/http_log_format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <optional>
#include <vector>

namespace {

// Keys are matched whatever their case ("accountNo", "accountno", "ACCOUNTNO"): the sets
// hold them in lower case.
bool isSecretKey(const QString &key)
{
    // The key is lowered before the lookup, so an entry with a capital letter would never match.
    static const QSet<QString> keys
        = { QStringLiteral("token"),        QStringLiteral("pwd"),    QStringLiteral("passwd"),
            QStringLiteral("retpasswd"),    QStringLiteral("oldpwd"), QStringLiteral("newpwd"),
            QStringLiteral("repeatnewpwd"), QStringLiteral("captcha") };
    return keys.contains(key.toLower());
}

// What a key holds, where it holds something personal.
enum class Personal { None, Number, Email, Name };

Personal personalKind(const QString &key)
{
    // Bank-card, bank-account, securities-account and institution numbers, and phone numbers.
    static const QSet<QString> numbers
        = { QStringLiteral("cardno"),        QStringLiteral("cardnoedit"),
            QStringLiteral("bankaccount"),   QStringLiteral("accountno"),
            QStringLiteral("account"),       QStringLiteral("sourceaccount"),
            QStringLiteral("targetaccount"), QStringLiteral("organcode"),
            QStringLiteral("mobile"),        QStringLiteral("phone") };
    static const QSet<QString> emails = { QStringLiteral("email"), QStringLiteral("mail") };
    static const QSet<QString> names = { QStringLiteral("realname") };
    // No entry stands in two of the sets, so the order of the lookups does not matter. A scalar
    // string under a key of kind None is still searched for e-mail addresses by the callers.
    const QString lower = key.toLower();
    if (numbers.contains(lower))
        return Personal::Number;
    if (emails.contains(lower))
        return Personal::Email;
    if (names.contains(lower))
        return Personal::Name;
    return Personal::None;
}

QString lastFour(const kit::OrderedJson &value)
{
    const QString text = HttpLogFormat::textForm(value);
    // With four characters or fewer, the last four would be the whole value, so only the mask is
    // returned. "1234567890" becomes the mask followed by "7890".
    if (value.isNull() || text.size() <= 4)
        return HttpLogFormat::mask;
    return HttpLogFormat::mask + text.right(4);
}

// `at` is the index of the '@' and must be at least 1, or the '@' would also be taken as the first
// character. With at = 5, character 0 stays, 1 to 4 give way to the mask, and the rest follows
// from the '@' on.
QString addressMasked(const QString &text, qsizetype at)
{
    return text.left(1) + HttpLogFormat::mask + text.mid(at);
}

// "d******@quorvex.test": the first character and the domain; anything that is not an
// address is masked whole.
QString emailMasked(const kit::OrderedJson &value)
{
    const QString text = HttpLogFormat::textForm(value);
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
    // -1 means there is no '@', 0 that nothing stands before it; neither leaves a first character
    // to show.
    if (value.isNull() || at <= 0)
        return HttpLogFormat::mask;
    return addressMasked(text, at);
}

// "张******": the first character.
QString nameMasked(const kit::OrderedJson &value)
{
    const QString text = HttpLogFormat::textForm(value);
    if (value.isNull() || text.isEmpty())
        return HttpLogFormat::mask;
    // A character outside the basic plane takes two QChars; keeping only one would leave half a
    // surrogate pair in the log.
    return text.left(text.at(0).isHighSurrogate() ? 2 : 1) + HttpLogFormat::mask;
}

// The masked text of a scalar under `key`, or nothing when the key holds nothing personal.
std::optional<QString> personalMasked(const QString &key, const kit::OrderedJson &value)
{
    // Expects a scalar. Callers treat maps and lists before they come here, because the helpers
    // would take the last characters of their JSON text.
    switch (personalKind(key)) {
    case Personal::Number:
        return lastFour(value);
    case Personal::Email:
        return emailMasked(value);
    case Personal::Name:
        return nameMasked(value);
    case Personal::None:
        break;
    }
    return std::nullopt;
}

// A text with every e-mail address in it cut to its first character and its domain, under
// whatever key it stands (a message naming the address a code went to).
QString addressesMasked(const QString &text)
{
    // Spares the regular expression for the common text without an address.
    if (!text.contains(QLatin1Char('@')))
        return text;
    // Compiled once. The domain needs at least one dot, so "x@y" is left as it is.
    static const QRegularExpression address(
        QStringLiteral(R"([A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)+)"));
    QString out;
    qsizetype from = 0;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString found = match.captured();
        // Copies the gap since the previous match, then the masked address. For matches at 3 to 10
        // and 15 to 20 the pieces are 0 to 3, address, 10 to 15, address, and the rest from 20 is
        // added after the loop.
        out += text.mid(from, match.capturedStart() - from)
            + addressMasked(found, found.indexOf(QLatin1Char('@')));
        from = match.capturedEnd();
    }
    return out + text.mid(from);
}

// A scalar as the log shows it, addresses in it masked.
QString scalarText(const kit::OrderedJson &value)
{
    return addressesMasked(HttpLogFormat::textForm(value));
}

// A reader of JSON text that keeps the key order of objects. Only called on text that
// QJsonDocument has accepted, so it does not report errors of its own.
class OrderedReader
{
public:
    // Keeps a reference to the bytes, which must outlive the reader.
    explicit OrderedReader(const QByteArray &text)
        : m_text(text)
    { }

    // Reads one value by recursive descent and leaves the position just past it. Each nested map
    // or list costs one more level of calls.
    kit::OrderedJson value()
    {
        skipSpace();
        if (m_pos >= m_text.size())
            return {};
        const char c = m_text.at(m_pos);
        if (c == '{') {
            ++m_pos;
            kit::OrderedJson object = kit::OrderedJson::object();
            skipSpace();
            if (peek() == '}') {
                ++m_pos;
                return object;
            }
            while (m_pos < m_text.size()) {
                skipSpace();
                const QString key = string();
                skipSpace();
                ++m_pos; // ':'
                object.insert(key, value());
                skipSpace();
                // After a member comes either ',' or '}'. Both are consumed here, and only '}'
                // ends the map; the unchecked at() relies on the text having been accepted by Qt.
                if (m_text.at(m_pos++) == '}')
                    break;
            }
            return object;
        }
        if (c == '[') {
            ++m_pos;
            kit::OrderedJson array = kit::OrderedJson::array();
            skipSpace();
            if (peek() == ']') {
                ++m_pos;
                return array;
            }
            while (m_pos < m_text.size()) {
                array.append(value());
                skipSpace();
                // The same step for lists: ',' goes on to the next element, ']' ends.
                if (m_text.at(m_pos++) == ']')
                    break;
            }
            return array;
        }
        if (c == '"')
            return kit::OrderedJson(string());
        return scalar();
    }

private:
    char peek() const { return m_pos < m_text.size() ? m_text.at(m_pos) : '\0'; }

    void skipSpace()
    {
        while (m_pos < m_text.size()
               && (m_text.at(m_pos) == ' ' || m_text.at(m_pos) == '\n' || m_text.at(m_pos) == '\r'
                   || m_text.at(m_pos) == '\t'))
            ++m_pos;
    }

    // Starts on the opening quote and ends past the closing one; used for keys and for string
    // values.
    QString string()
    {
        const qsizetype start = m_pos;
        ++m_pos; // opening quote
        // Tells an escaped quote from the closing one. In a token ending with two backslashes and
        // a quote, the second backslash is the escaped one, so the quote does close the string.
        bool escaped = false;
        while (m_pos < m_text.size()) {
            const char c = m_text.at(m_pos++);
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                break;
        }
        // Escapes are decoded by Qt's own reader.
        const QByteArray token = m_text.mid(start, m_pos - start);
        // Without a backslash the bytes between the quotes are already the text, so no parse is
        // needed.
        if (!token.contains('\\'))
            return QString::fromUtf8(token.mid(1, token.size() - 2));
        // The brackets are needed because QJsonDocument takes only an array or an object at the
        // top level.
        return QJsonDocument::fromJson("[" + token + "]").array().at(0).toString();
    }

    kit::OrderedJson scalar()
    {
        const qsizetype start = m_pos;
        // A literal or number has no closing mark of its own; it ends at a separator, a closing
        // bracket or white space, which is left for the caller.
        while (m_pos < m_text.size() && !QByteArrayView(",]} \r\n\t").contains(m_text.at(m_pos)))
            ++m_pos;
        const QByteArray token = m_text.mid(start, m_pos - start);
        if (token == "true")
            return kit::OrderedJson(true);
        if (token == "false")
            return kit::OrderedJson(false);
        if (token == "null")
            return {};
        // Converted by Qt, so that numbers come out as they would from its own document.
        return kit::OrderedJson::fromJsonValue(
            QJsonDocument::fromJson("[" + token + "]").array().at(0));
    }

    const QByteArray &m_text;
    qsizetype m_pos = 0;
};

bool isSecret(const QString &key, bool requestBody)
{
    // "code" is hidden only in requests. In a reply it is the result code of the envelope, which
    // the log has to show.
    return isSecretKey(key) || (requestBody && key == QLatin1String("code"));
}

// The two figures have different units: bytes of the body as received, and characters of the log
// text, which for JSON includes added blanks, quotes and masks.
QString cutNote(qsizetype bodyBytes, qsizetype shown)
{
    return QStringLiteral("\n[... cut: the body has %1 bytes, the first %2 characters are shown]")
        .arg(bodyBytes)
        .arg(shown);
}

// Prints JSON text that Qt's reader has accepted in the log's structured form (the form of
// HttpLogFormat::structured(masked(...))), in one pass with an explicit stack of the open
// maps and lists, and stops as soon as the output reaches its limit.
class StructuredPrinter
{
public:
    // `limit` counts characters of output, not bytes of input. The text is held by reference and
    // must outlive the printer.
    StructuredPrinter(const QByteArray &text, bool requestBody, qsizetype limit)
        : m_text(text)
        , m_requestBody(requestBody)
        , m_limit(limit)
    { }

    // The printed form; false in `complete` when the limit cut it short.
    QString run(bool *complete)
    {
        skipSpace();
        // A scalar is printed at once and leaves the stack empty, so the loop does not run. A map
        // or list puts its frame on the stack, and each turn then handles one comma, member,
        // element or closing mark of the innermost frame.
        value(Slot::Top, 0);
        // The limit is tested between steps only, so one long value can carry the output past it;
        // bodyText() cuts the excess. Stopping with frames still open, or ending above the limit,
        // counts as incomplete.
        while (!m_stack.empty() && m_out.size() < m_limit && m_pos < m_text.size()) {
            skipSpace();
            const char c = peek();
            // Input commas carry nothing here: the output's commas are written after each value
            // and close() removes the last one.
            if (c == ',') {
                ++m_pos;
                continue;
            }
            const Frame frame = m_stack.back();
            if (frame.object) {
                if (c == '}') {
                    ++m_pos;
                    close();
                    continue;
                }
                const QString key = string();
                skipSpace();
                ++m_pos; // ':'
                skipSpace();
                m_out += QLatin1Char('\n') + blanks(frame.indent) + QLatin1Char('"') + key
                    + QStringLiteral("\" : ");
                // Tested before the personal kinds, so a secret is passed over without being
                // decoded, whatever its type.
                if (isSecret(key, m_requestBody)) {
                    skipValue();
                    m_out += QLatin1Char('"') + HttpLogFormat::mask + QStringLiteral("\",");
                } else if (personalKind(key) != Personal::None && peek() != '{' && peek() != '[') {
                    // The optional holds a value because the kind was just found not to be None. A
                    // map under a personal key goes to value() instead, where its members are
                    // checked by their own keys.
                    m_out += QLatin1Char('"') + *personalMasked(key, scalar())
                        + QStringLiteral("\",");
                } else {
                    value(Slot::Member, frame.indent);
                }
            } else {
                if (c == ']') {
                    ++m_pos;
                    close();
                    continue;
                }
                value(Slot::Element, frame.indent);
            }
        }
        *complete = m_stack.empty() && m_out.size() <= m_limit;
        return m_out;
    }

private:
    // Where a value stands decides its indent, its quotes and what follows it.
    enum class Slot { Top, Member, Element };
    // One open map or list; `indent` is the number of blanks before its members or elements.
    struct Frame
    {
        bool object = false;
        int indent = 0;
        const char *suffix = ""; // printed after the closing mark
    };

    static QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

    // Prints a scalar completely, but only the opening mark of a map or list; run() handles the
    // content and close() the end. For {"a":[1,2]} the member line has 2 blanks, the '[' after the
    // key is preceded by 4, the elements have 4 blanks each, ']' has 4 and the final '}' none.
    void value(Slot slot, int parentIndent)
    {
        const char c = peek();
        const int indent = slot == Slot::Top ? 2 : parentIndent + 2;
        if (c == '{') {
            ++m_pos;
            // A map in a list is wrapped in quotes as a whole: this opens the quote and the
            // frame's suffix closes it after the '}'.
            if (slot == Slot::Element)
                m_out += QLatin1Char('\n') + blanks(parentIndent) + QLatin1Char('"');
            m_out += QLatin1Char('{');
            m_stack.push_back({ true, indent,
                                slot == Slot::Member        ? ","
                                    : slot == Slot::Element ? "\","
                                                            : "" });
            return;
        }
        if (c == '[') {
            ++m_pos;
            // The blanks come before '[' even behind a key, as in structuredList(). A list inside
            // a list gets neither a line break before it nor a comma after it.
            m_out += blanks(indent) + QLatin1Char('[');
            m_stack.push_back({ false, indent, slot == Slot::Member ? "," : "" });
            return;
        }
        const QString text = scalarText(scalar());
        if (slot == Slot::Top)
            m_out += text;
        else if (slot == Slot::Member)
            m_out += QLatin1Char('"') + text + QStringLiteral("\",");
        else
            m_out += QLatin1Char('\n') + blanks(parentIndent) + QLatin1Char('"') + text
                + QStringLiteral("\",");
    }

    // Ends the innermost map or list. The suffix has to be taken from the frame before the pop and
    // written after the closing mark.
    void close()
    {
        const Frame frame = m_stack.back();
        m_stack.pop_back();
        // Drops the comma after the last child. An empty map or list ends in its opening mark, so
        // nothing is removed.
        if (m_out.endsWith(QLatin1Char(',')))
            m_out.chop(1);
        if (frame.object) {
            // Only the outermost map has indent 2, and its brace goes to the line start. Nested
            // ones close one blank short of their members: indent 4 gives 3 blanks.
            if (frame.indent == 2)
                m_out += QStringLiteral("\n}");
            else
                m_out += QLatin1Char('\n') + blanks(frame.indent - 1) + QLatin1Char('}');
        } else {
            m_out += QLatin1Char('\n') + blanks(frame.indent) + QLatin1Char(']');
        }
        m_out += QLatin1String(frame.suffix);
    }

    // Returns '\0' at the end of the text, which matches no JSON mark, so callers can compare
    // without a bounds check.
    char peek() const { return m_pos < m_text.size() ? m_text.at(m_pos) : '\0'; }

    void skipSpace()
    {
        while (m_pos < m_text.size()
               && (m_text.at(m_pos) == ' ' || m_text.at(m_pos) == '\n' || m_text.at(m_pos) == '\r'
                   || m_text.at(m_pos) == '\t'))
            ++m_pos;
    }

    // Past the end of the string token starting at the current position.
    qsizetype stringEnd(qsizetype from) const
    {
        qsizetype at = from + 1;
        while (at < m_text.size()) {
            const char c = m_text.at(at++);
            if (c == '\\')
                ++at;
            else if (c == '"')
                break;
        }
        return at;
    }

    QString string()
    {
        const qsizetype start = m_pos;
        m_pos = stringEnd(start);
        const QByteArray token = m_text.mid(start, m_pos - start);
        // Same short cut as in OrderedReader: only tokens with escapes need Qt's parser.
        if (!token.contains('\\'))
            return QString::fromUtf8(token.mid(1, token.size() - 2));
        // Escapes are decoded by Qt's own reader.
        return QJsonDocument::fromJson("[" + token + "]").array().at(0).toString();
    }

    kit::OrderedJson scalar()
    {
        // Takes strings as well, so value() and the personal branch of run() can call it for
        // whatever is not a map or list.
        if (peek() == '"')
            return kit::OrderedJson(string());
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && !QByteArrayView(",]} \r\n\t").contains(m_text.at(m_pos)))
            ++m_pos;
        const QByteArray token = m_text.mid(start, m_pos - start);
        if (token == "true")
            return kit::OrderedJson(true);
        if (token == "false")
            return kit::OrderedJson(false);
        if (token == "null")
            return {};
        // Numbers as Qt's reader gives them: a double, whole values as integers.
        return kit::OrderedJson::fromJsonValue(QJsonValue(token.toDouble()));
    }

    // Past one whole value (a masked secret may be a map or a list).
    void skipValue()
    {
        // Counts open brackets until the value is closed; a scalar is done after one turn with the
        // depth still 0. For {"a":[1]} the depth goes 1, 2, 1, 0, and the loop ends past the last
        // brace.
        int depth = 0;
        do {
            skipSpace();
            const char c = peek();
            if (c == '"') {
                // Strings are jumped whole, so brackets inside them do not change the depth.
                m_pos = stringEnd(m_pos);
            } else if (c == '{' || c == '[') {
                ++depth;
                ++m_pos;
            } else if (c == '}' || c == ']') {
                --depth;
                ++m_pos;
            } else if (c == ',' || c == ':') {
                ++m_pos;
            } else {
                while (m_pos < m_text.size()
                       && !QByteArrayView(",]}:\" \r\n\t").contains(m_text.at(m_pos)))
                    ++m_pos;
            }
        } while (depth > 0 && m_pos < m_text.size());
    }

    const QByteArray &m_text;
    const bool m_requestBody;
    const qsizetype m_limit;
    qsizetype m_pos = 0;
    // Open maps and lists, innermost last. Empty again once the outermost value is closed, which
    // ends the loop in run().
    std::vector<Frame> m_stack;
    QString m_out;
};

} // namespace

// Strings come without quotes, so the number 5 and the text "5" look alike in the log. The masking
// helpers cut this form.
QString HttpLogFormat::textForm(const kit::OrderedJson &value)
{
    switch (value.kind()) {
    case kit::OrderedJson::Kind::Null:
        return QStringLiteral("null");
    case kit::OrderedJson::Kind::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case kit::OrderedJson::Kind::Integer:
        return QString::number(value.toInteger());
    case kit::OrderedJson::Kind::Double:
        return kit::jsonNumberText(value.toDouble());
    case kit::OrderedJson::Kind::String:
        return value.toString();
    case kit::OrderedJson::Kind::Array:
    case kit::OrderedJson::Kind::Object:
        break;
    }
    // Reached by maps and lists only.
    return QString::fromUtf8(value.toJson());
}

// `indent` is the number of blanks before the members; each nested level adds 2. Values are
// printed as they stand, so masked() has to run first. At indent 2, {"a":1} gives '{', a line with
// 2 blanks and "a" : "1", then '}' at the line start.
QString HttpLogFormat::structuredMap(const kit::OrderedJson &map, int indent)
{
    QString out = QStringLiteral("{");
    const QString blanks(indent, QLatin1Char(' '));
    const QStringList keys = map.keys();
    for (const QString &key : keys) {
        const kit::OrderedJson value = map.value(key);
        out += QLatin1Char('\n') + blanks + QLatin1Char('"') + key + QStringLiteral("\" : ");
        if (value.isObject())
            out += structuredMap(value, indent + 2);
        else if (value.isArray())
            out += structuredList(value, indent + 2);
        else
            out += QLatin1Char('"') + textForm(value) + QLatin1Char('"');
        out += QLatin1Char(',');
    }
    // Removes the comma after the last member; an empty map ends in '{' and keeps it.
    if (out.endsWith(QLatin1Char(',')))
        out.chop(1);
    if (indent == 2)
        out += QStringLiteral("\n}");
    else
        out += QLatin1Char('\n') + QString(indent - 1, QLatin1Char(' ')) + QLatin1Char('}');
    return out;
}

// The opening bracket is indented by the list itself, so callers add no blanks. Maps are enclosed
// in quotes, while a nested list is appended directly, without line break or comma;
// StructuredPrinter follows the same form.
QString HttpLogFormat::structuredList(const kit::OrderedJson &list, int indent)
{
    const QString blanks(indent, QLatin1Char(' '));
    QString out = blanks + QLatin1Char('[');
    for (qsizetype i = 0; i < list.size(); ++i) {
        const kit::OrderedJson &element = list.at(i);
        if (element.isObject())
            out += QLatin1Char('\n') + blanks + QLatin1Char('"')
                + structuredMap(element, indent + 2) + QStringLiteral("\",");
        else if (element.isArray())
            out += structuredList(element, indent + 2);
        else
            out += QLatin1Char('\n') + blanks + QLatin1Char('"') + textForm(element)
                + QStringLiteral("\",");
    }
    if (out.endsWith(QLatin1Char(',')))
        out.chop(1);
    out += QLatin1Char('\n') + blanks + QLatin1Char(']');
    return out;
}

QString HttpLogFormat::structured(const kit::OrderedJson &value)
{
    if (value.isObject())
        return structuredMap(value);
    if (value.isArray())
        return structuredList(value);
    // A bare scalar gets no quotes, unlike one inside a map or list.
    return textForm(value);
}

// Builds a masked copy and leaves the input unchanged. Order matters: a secret key replaces its
// whole value, even a map or list; a personal key masks a scalar; anything else is descended into,
// down to the strings, where addresses are masked.
kit::OrderedJson HttpLogFormat::masked(const kit::OrderedJson &value, bool requestBody)
{
    if (value.isArray()) {
        kit::OrderedJson out = kit::OrderedJson::array();
        for (qsizetype i = 0; i < value.size(); ++i)
            out.append(masked(value.at(i), requestBody));
        return out;
    }
    if (!value.isObject())
        return value.kind() == kit::OrderedJson::Kind::String
            ? kit::OrderedJson(addressesMasked(value.toString()))
            : value;
    kit::OrderedJson out = kit::OrderedJson::object();
    const QStringList keys = value.keys();
    for (const QString &key : keys) {
        const kit::OrderedJson item = value.value(key);
        // The same condition as isSecret(), which StructuredPrinter uses; the two must stay alike.
        if (isSecretKey(key) || (requestBody && key == QLatin1String("code")))
            out.insert(key, mask);
        else if (const auto hidden
                 = !item.isObject() && !item.isArray() ? personalMasked(key, item) : std::nullopt)
            out.insert(key, *hidden);
        else
            out.insert(key, masked(item, requestBody));
    }
    return out;
}

kit::OrderedJson HttpLogFormat::decodeBody(const QByteArray &body, bool *isJson)
{
    QJsonParseError error;
    // Parsed only to learn whether the text is valid. The document is dropped because QJsonObject
    // sorts its keys, and the log shows them in the order they were sent.
    QJsonDocument::fromJson(body, &error);
    const bool json = error.error == QJsonParseError::NoError;
    if (isJson)
        *isJson = json;
    // A body that is not JSON comes back whole, as one string value.
    if (!json)
        return kit::OrderedJson(QString::fromUtf8(body));
    return OrderedReader(body).value();
}

QString HttpLogFormat::bodyText(const QByteArray &body, bool requestBody,
                                const QJsonDocument *decoded, qsizetype limit)
{
    bool json = false;
    // A document handed in by the caller saves a second parse. A null one marks the body as not
    // JSON, or as a reply wanted as text, and it is then logged raw.
    if (decoded) {
        json = !decoded->isNull();
    } else {
        QJsonParseError error;
        QJsonDocument::fromJson(body, &error);
        json = error.error == QJsonParseError::NoError;
    }
    if (!json)
        return rawText(body, limit);
    bool complete = false;
    QString out = StructuredPrinter(body, requestBody, limit).run(&complete);
    if (complete)
        return out;
    // The printer may have run past the limit by part of a value. With a limit of 100 and 130
    // characters printed, the first 100 remain and the note follows.
    out.truncate(limit);
    return out + cutNote(body.size(), limit);
}

QString HttpLogFormat::replyText(const QJsonObject &reply)
{
    // Written compactly, as the printer adds its own layout. The same document is passed along, so
    // the bytes are not parsed again, and the false keeps the reply's "code" readable.
    const QJsonDocument document(reply);
    return bodyText(document.toJson(QJsonDocument::Compact), false, &document);
}

QString HttpLogFormat::rawText(const QByteArray &body, qsizetype limit)
{
    // A character takes at most four bytes of UTF-8.
    QString out = QString::fromUtf8(body.left(limit * 4));
    // Uncut only when the byte limit dropped nothing and the decoded text fits. With a limit of
    // 10, a body of 50 ASCII bytes is read up to byte 40, decoded to 40 characters and cut to 10.
    if (out.size() <= limit && body.size() <= limit * 4)
        return out;
    out.truncate(limit);
    return out + cutNote(body.size(), limit);
}

// `width` must be positive, or the inner loop would not advance.
QStringList HttpLogFormat::wrap(const QString &text, int width)
{
    QStringList pieces;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // An empty line yields no piece, so blank lines vanish. With width 4, "abcdefghi", an
        // empty line and "xy" give "abcd", "efgh", "i" and "xy".
        for (qsizetype at = 0; at < line.size(); at += width)
            pieces.append(line.mid(at, width));
    }
    return pieces;
}
