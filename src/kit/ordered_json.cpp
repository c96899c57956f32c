/*
 * Builds, compares and writes JSON trees in which a kind tag says which of the value's fields is
 * meaningful. Objects are vectors of key/value pairs, so a lookup is a linear scan and text output
 * follows insertion order. Compact and indented text share one recursive writer, and toVariant()
 * builds on toJsonValue().
 */
#include "kit/ordered_json.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <cmath>

namespace kit {

OrderedJson OrderedJson::array()
{
    OrderedJson j;
    j.m_kind = Kind::Array;
    return j;
}

OrderedJson OrderedJson::object()
{
    OrderedJson j;
    j.m_kind = Kind::Object;
    return j;
}

OrderedJson OrderedJson::fromJsonValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return OrderedJson(value.toBool());
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Qt hands over numbers as doubles, so whole ones are turned back into integers: 3.0
        // becomes Integer 3, 3.5 stays Double. The bound is 2^53, below which a double holds every
        // whole number exactly.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9007199254740992.0)
            return OrderedJson(qint64(d));
        return OrderedJson(d);
    }
    case QJsonValue::String:
        return OrderedJson(value.toString());
    case QJsonValue::Array: {
        OrderedJson a = array();
        for (const QJsonValue &v : value.toArray())
            a.append(fromJsonValue(v));
        return a;
    }
    case QJsonValue::Object: {
        OrderedJson o = object();
        const QJsonObject obj = value.toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it)
            o.insert(it.key(), fromJsonValue(it.value()));
        return o;
    }
    // Null and Undefined both end up as Null.
    default:
        return OrderedJson();
    }
}

OrderedJson &OrderedJson::insert(const QString &key, OrderedJson value)
{
    // A value of another kind is replaced by an empty object and loses its content; this also lets
    // a default-constructed Null be filled directly.
    if (m_kind != Kind::Object) {
        *this = object();
    }
    // The scan keeps keys unique, at the price of a cost per insert that grows with the number of
    // members.
    for (auto &member : m_object) {
        if (member.first == key) {
            member.second = std::move(value);
            return *this;
        }
    }
    m_object.emplace_back(key, std::move(value));
    return *this;
}

OrderedJson &OrderedJson::append(OrderedJson value)
{
    if (m_kind != Kind::Array)
        *this = array();
    m_array.push_back(std::move(value));
    return *this;
}

bool OrderedJson::contains(const QString &key) const
{
    for (const auto &member : m_object)
        if (member.first == key)
            return true;
    return false;
}

// Returns a copy, so changing the result leaves this object as it was. A missing key and a stored
// null look the same here; contains() tells them apart.
OrderedJson OrderedJson::value(const QString &key) const
{
    for (const auto &member : m_object)
        if (member.first == key)
            return member.second;
    return OrderedJson();
}

QStringList OrderedJson::keys() const
{
    QStringList out;
    for (const auto &member : m_object)
        out.append(member.first);
    return out;
}

// Scalars and null have no members and give 0.
qsizetype OrderedJson::size() const
{
    return m_kind == Kind::Array ? qsizetype(m_array.size()) : qsizetype(m_object.size());
}

// Valid for arrays only: an index out of range throws std::out_of_range, as does a negative one,
// which wraps to a huge size_t. On an object every index throws, since its members are not in
// m_array.
const OrderedJson &OrderedJson::at(qsizetype i) const
{
    return m_array.at(size_t(i));
}

QString jsonNumberText(double value)
{
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(value))
        return QStringLiteral("null");
    // The magnitude check comes before the cast and keeps it well inside the qint64 range. 2.0 is
    // written as "2", 0.5 as "0.5".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

static void writeString(QByteArray &out, const QString &s)
{
    out += '"';
    const QByteArray utf8 = s.toUtf8();
    // Working byte by byte is sound because every byte of a multi-byte UTF-8 character is 0x80 or
    // above and so matches no escape.
    for (char c : utf8) {
        // Where char is signed, those high bytes are negative and would pass the control-character
        // test below without this cast.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", u);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void OrderedJson::write(QByteArray &out, int indent, int depth) const
{
    // Does nothing in compact mode. With indent 2, a member at depth 1 starts after two spaces and
    // one at depth 2 after four.
    const auto newline = [&](int d) {
        if (indent > 0) {
            out += '\n';
            out += QByteArray(indent * d, ' ');
        }
    };
    switch (m_kind) {
    case Kind::Null: out += "null"; break;
    case Kind::Bool: out += m_bool ? "true" : "false"; break;
    case Kind::Integer: out += QByteArray::number(m_int); break;
    case Kind::Double: out += jsonNumberText(m_double).toLatin1(); break;
    case Kind::String: writeString(out, m_string); break;
    case Kind::Array:
        out += '[';
        for (size_t i = 0; i < m_array.size(); ++i) {
            if (i)
                out += ',';
            newline(depth + 1);
            m_array[i].write(out, indent, depth + 1);
        }
        // An empty array stays "[]" even in indented text.
        if (!m_array.empty())
            newline(depth);
        out += ']';
        break;
    case Kind::Object:
        out += '{';
        for (size_t i = 0; i < m_object.size(); ++i) {
            if (i)
                out += ',';
            newline(depth + 1);
            writeString(out, m_object[i].first);
            out += indent > 0 ? ": " : ":";
            m_object[i].second.write(out, indent, depth + 1);
        }
        if (!m_object.empty())
            newline(depth);
        out += '}';
        break;
    }
}

QByteArray OrderedJson::toJson() const
{
    QByteArray out;
    write(out, 0, 0);
    return out;
}

QByteArray OrderedJson::toIndentedJson(int indent) const
{
    QByteArray out;
    write(out, indent, 0);
    return out;
}

QJsonValue OrderedJson::toJsonValue() const
{
    switch (m_kind) {
    case Kind::Null: return QJsonValue(QJsonValue::Null);
    case Kind::Bool: return m_bool;
    case Kind::Integer: return m_int;
    // Non-finite numbers become null, matching the text output.
    case Kind::Double: return std::isfinite(m_double) ? QJsonValue(m_double) : QJsonValue();
    case Kind::String: return m_string;
    case Kind::Array: {
        QJsonArray a;
        for (const auto &v : m_array)
            a.append(v.toJsonValue());
        return a;
    }
    // Insertion order is lost from here on, for toVariant() too.
    case Kind::Object: {
        QJsonObject o;
        for (const auto &m : m_object)
            o.insert(m.first, m.second.toJsonValue());
        return o;
    }
    }
    return {};
}

QVariant OrderedJson::toVariant() const
{
    return toJsonValue().toVariant();
}

bool OrderedJson::operator==(const OrderedJson &other) const
{
    // Integer 1 equals Double 1.0, so a number's kind does not matter; other kinds must match.
    // Mixed pairs are compared as doubles, which rounds integers beyond 2^53.
    if (m_kind != other.m_kind) {
        const bool numeric = (m_kind == Kind::Integer || m_kind == Kind::Double)
                && (other.m_kind == Kind::Integer || other.m_kind == Kind::Double);
        return numeric && toDouble() == other.toDouble();
    }
    switch (m_kind) {
    case Kind::Null: return true;
    case Kind::Bool: return m_bool == other.m_bool;
    case Kind::Integer: return m_int == other.m_int;
    case Kind::Double: return m_double == other.m_double;
    case Kind::String: return m_string == other.m_string;
    case Kind::Array: return m_array == other.m_array;
    // Pairs are compared position by position, so two objects with the same members in a different
    // order are unequal.
    case Kind::Object: return m_object == other.m_object;
    }
    return false;
}

} // namespace kit
