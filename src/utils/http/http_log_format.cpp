#include "utils/http/http_log_format.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

namespace {

const QSet<QString> &secretKeys()
{
    static const QSet<QString> keys
        = { QStringLiteral("token"),        QStringLiteral("pwd"),    QStringLiteral("passwd"),
            QStringLiteral("retPasswd"),    QStringLiteral("oldPwd"), QStringLiteral("newPwd"),
            QStringLiteral("repeatNewPwd"), QStringLiteral("captcha") };
    return keys;
}

const QSet<QString> &cardNumberKeys()
{
    static const QSet<QString> keys = { QStringLiteral("cardNo"), QStringLiteral("cardNoEdit") };
    return keys;
}

QString lastFour(const kit::OrderedJson &value)
{
    const QString text = HttpLogFormat::textForm(value);
    if (value.isNull() || text.size() <= 4)
        return HttpLogFormat::mask;
    return HttpLogFormat::mask + text.right(4);
}

// A reader of JSON text that keeps the key order of objects. Only called on text that
// QJsonDocument has accepted, so it does not report errors of its own.
class OrderedReader
{
public:
    explicit OrderedReader(const QByteArray &text)
        : m_text(text)
    { }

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

    QString string()
    {
        const qsizetype start = m_pos;
        ++m_pos; // opening quote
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
        if (!token.contains('\\'))
            return QString::fromUtf8(token.mid(1, token.size() - 2));
        return QJsonDocument::fromJson("[" + token + "]").array().at(0).toString();
    }

    kit::OrderedJson scalar()
    {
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
        return kit::OrderedJson::fromJsonValue(
            QJsonDocument::fromJson("[" + token + "]").array().at(0));
    }

    const QByteArray &m_text;
    qsizetype m_pos = 0;
};

} // namespace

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
    return QString::fromUtf8(value.toJson());
}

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
    if (out.endsWith(QLatin1Char(',')))
        out.chop(1);
    if (indent == 2)
        out += QStringLiteral("\n}");
    else
        out += QLatin1Char('\n') + QString(indent - 1, QLatin1Char(' ')) + QLatin1Char('}');
    return out;
}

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
    return textForm(value);
}

kit::OrderedJson HttpLogFormat::masked(const kit::OrderedJson &value, bool requestBody)
{
    if (value.isArray()) {
        kit::OrderedJson out = kit::OrderedJson::array();
        for (qsizetype i = 0; i < value.size(); ++i)
            out.append(masked(value.at(i), requestBody));
        return out;
    }
    if (!value.isObject())
        return value;
    kit::OrderedJson out = kit::OrderedJson::object();
    const QStringList keys = value.keys();
    for (const QString &key : keys) {
        const kit::OrderedJson item = value.value(key);
        if (secretKeys().contains(key) || (requestBody && key == QLatin1String("code")))
            out.insert(key, mask);
        else if (cardNumberKeys().contains(key) && !item.isObject() && !item.isArray())
            out.insert(key, lastFour(item));
        else
            out.insert(key, masked(item, requestBody));
    }
    return out;
}

kit::OrderedJson HttpLogFormat::decodeBody(const QByteArray &body, bool *isJson)
{
    QJsonParseError error;
    QJsonDocument::fromJson(body, &error);
    const bool json = error.error == QJsonParseError::NoError;
    if (isJson)
        *isJson = json;
    if (!json)
        return kit::OrderedJson(QString::fromUtf8(body));
    return OrderedReader(body).value();
}

QStringList HttpLogFormat::wrap(const QString &text, int width)
{
    QStringList pieces;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        for (qsizetype at = 0; at < line.size(); at += width)
            pieces.append(line.mid(at, width));
    }
    return pieces;
}
