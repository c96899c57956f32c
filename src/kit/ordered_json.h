#pragma once
// A JSON value whose objects keep their key order (QJsonObject sorts keys). Request bodies,
// the instrument cache and record writers use it to fix the order of their keys.

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace kit {

class OrderedJson
{
public:
    enum class Kind { Null, Bool, Integer, Double, String, Array, Object };

    OrderedJson() = default;
    OrderedJson(std::nullptr_t) { }
    OrderedJson(bool b) : m_kind(Kind::Bool), m_bool(b) { }
    OrderedJson(int i) : m_kind(Kind::Integer), m_int(i) { }
    OrderedJson(qint64 i) : m_kind(Kind::Integer), m_int(i) { }
    OrderedJson(double d) : m_kind(Kind::Double), m_double(d) { }
    OrderedJson(const QString &s) : m_kind(Kind::String), m_string(s) { }
    OrderedJson(const char *s) : m_kind(Kind::String), m_string(QString::fromUtf8(s)) { }

    static OrderedJson array();
    static OrderedJson object();
    // Converts a Qt JSON value (object keys in Qt's sorted order).
    static OrderedJson fromJsonValue(const QJsonValue &value);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isObject() const { return m_kind == Kind::Object; }
    bool isArray() const { return m_kind == Kind::Array; }

    // Object: sets a key; a new key goes last, an existing one keeps its place.
    OrderedJson &insert(const QString &key, OrderedJson value);
    // Array: appends.
    OrderedJson &append(OrderedJson value);

    bool contains(const QString &key) const;
    OrderedJson value(const QString &key) const;
    QStringList keys() const;
    qsizetype size() const;
    const OrderedJson &at(qsizetype i) const;

    bool toBool() const { return m_bool; }
    qint64 toInteger() const { return m_kind == Kind::Double ? qint64(m_double) : m_int; }
    double toDouble() const { return m_kind == Kind::Integer ? double(m_int) : m_double; }
    QString toString() const { return m_string; }

    // Compact UTF-8 text; doubles in their shortest exact form, non-finite numbers as null.
    QByteArray toJson() const;
    // Indented text, for logs.
    QByteArray toIndentedJson(int indent = 2) const;
    QJsonValue toJsonValue() const;
    QVariant toVariant() const;

    bool operator==(const OrderedJson &other) const;

private:
    void write(QByteArray &out, int indent, int depth) const;

    Kind m_kind = Kind::Null;
    bool m_bool = false;
    qint64 m_int = 0;
    double m_double = 0;
    QString m_string;
    std::vector<OrderedJson> m_array;
    std::vector<std::pair<QString, OrderedJson>> m_object;
};

// Number as JSON text: whole values without a fraction, others in their shortest exact form.
QString jsonNumberText(double value);

} // namespace kit
