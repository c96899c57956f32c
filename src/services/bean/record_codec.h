#pragma once
// Reads records from decoded JSON objects and writes them back in a fixed key order.
//
// A record declares each field once: the member, the key it is read from, the rule for an
// absent or null key, and (when it differs) the key it is written under. One generic reader
// checks every key and names the failing one by its path ("data[2].stockList[0].name"); one
// generic writer produces a kit::OrderedJson with the keys in declaration order (or in an
// order the record gives).
//
// Example:
//
//     // stock_market_info.h
//     struct StockMarketInfo
//     {
//         QString id;
//         QString name;
//         QString code;
//         qint64 type = 0;
//         std::optional<qint64> delayedState;
//         QUORVEX_RECORD(StockMarketInfo)
//     };
//
//     // stock_market_info.cpp
//     const codec::Schema<StockMarketInfo> &StockMarketInfo::schema()
//     {
//         static const auto s = codec::Schema<StockMarketInfo>()
//                 .text("id", &StockMarketInfo::id)         // any value as text; absent: "null"
//                 .field("name", &StockMarketInfo::name)    // required text
//                 .field("code", &StockMarketInfo::code, "") // absent or null -> ""
//                 .field("type", &StockMarketInfo::type, 0)  // absent or null -> 0
//                 .field("delayedState", &StockMarketInfo::delayedState); // optional: null
//         return s;
//     }
//
//     auto market = StockMarketInfo::fromJson(object, &error); // std::optional
//     QByteArray text = market->toJson().toJson();              // {"id":..,"name":..,...}
//
// Rules, chosen by the member type and the builder call:
//   field(key, &R::m)            required; the key must hold a value of m's kind
//   field(key, &R::m, fallback)  absent or null gives `fallback` ({} for an empty list)
//   field(key, &R::opt)          std::optional<T> member: absent or null gives nullopt,
//                                written as null
//   text(key, &R::s)             QString member: a text as it stands, any other value in its
//                                text form (12.5 -> "12.5"), absent or null -> "null"
//   text(key, &R::s, fallback)   as text(), but absent or null gives `fallback`
//   truncated(key, &R::i)        integer member read from any number, cut toward zero
//   custom(key, read, write)     anything else
// Modifiers apply to the field declared just before them:
//   .writeAs("otherKey")  written under another key;  .readOnly()  read but never written
// and .writeOrder({"msg", "code", "data"}) fixes the order of the written keys (every
// written key must be listed).
//
// Member kinds: QString, bool, integers (a JSON number with a whole value), double (any JSON
// number), QJsonValue (anything; absent gives null), QJsonObject, QJsonArray, another
// record, std::shared_ptr of a record, QList of any of these, std::optional of any of these.
// A present value of the wrong kind is an error for every rule except text().

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "kit/ordered_json.h"

namespace codec {

template <class R> class Schema;

// Where and why reading failed.
struct Error
{
    QString path; // "data[2].name"; empty when the value itself is wrong
    QString message; // "expected text, got number"
    QString text() const
    {
        return path.isEmpty() ? message : path + QStringLiteral(": ") + message;
    }
};

namespace detail {

QString kindName(const QJsonValue &value);
// The text form of any JSON value: text as it stands, numbers in their shortest form,
// true/false, null as "null", arrays and objects as compact JSON.
QString textForm(const QJsonValue &value);
bool readWhole(const QJsonValue &value, qint64 &out, Error &error);
void prefixPath(Error &error, const QString &segment);

template <class T> struct IsOptional : std::false_type
{ };
template <class T> struct IsOptional<std::optional<T>> : std::true_type
{ };

template <class T, class = void> struct IsRecord : std::false_type
{ };
template <class T> struct IsRecord<T, std::void_t<decltype(T::schema())>> : std::true_type
{ };

// How one kind of member is read and written.
template <class T, class = void> struct Kind;

template <> struct Kind<QString>
{
    static bool read(const QJsonValue &v, QString &out, Error &e)
    {
        if (!v.isString()) {
            e.message = QStringLiteral("expected text, got ") + kindName(v);
            return false;
        }
        out = v.toString();
        return true;
    }
    static kit::OrderedJson write(const QString &v) { return kit::OrderedJson(v); }
};

template <> struct Kind<bool>
{
    static bool read(const QJsonValue &v, bool &out, Error &e)
    {
        if (!v.isBool()) {
            e.message = QStringLiteral("expected a boolean, got ") + kindName(v);
            return false;
        }
        out = v.toBool();
        return true;
    }
    static kit::OrderedJson write(bool v) { return kit::OrderedJson(v); }
};

template <class T>
struct Kind<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
{
    static bool read(const QJsonValue &v, T &out, Error &e)
    {
        qint64 whole = 0;
        if (!readWhole(v, whole, e))
            return false;
        if (whole < qint64(std::numeric_limits<T>::min())
            || whole > qint64(std::numeric_limits<T>::max())) {
            e.message = QStringLiteral("integer out of range");
            return false;
        }
        out = T(whole);
        return true;
    }
    static kit::OrderedJson write(T v) { return kit::OrderedJson(qint64(v)); }
};

template <> struct Kind<double>
{
    static bool read(const QJsonValue &v, double &out, Error &e)
    {
        if (!v.isDouble()) {
            e.message = QStringLiteral("expected a number, got ") + kindName(v);
            return false;
        }
        out = v.toDouble();
        return true;
    }
    static kit::OrderedJson write(double v) { return kit::OrderedJson(v); }
};

template <> struct Kind<QJsonValue>
{
    static bool read(const QJsonValue &v, QJsonValue &out, Error &)
    {
        out = v.isUndefined() ? QJsonValue() : v;
        return true;
    }
    static kit::OrderedJson write(const QJsonValue &v)
    {
        return kit::OrderedJson::fromJsonValue(v);
    }
};

template <> struct Kind<QJsonObject>
{
    static bool read(const QJsonValue &v, QJsonObject &out, Error &e)
    {
        if (!v.isObject()) {
            e.message = QStringLiteral("expected an object, got ") + kindName(v);
            return false;
        }
        out = v.toObject();
        return true;
    }
    static kit::OrderedJson write(const QJsonObject &v)
    {
        return kit::OrderedJson::fromJsonValue(v);
    }
};

template <> struct Kind<QJsonArray>
{
    static bool read(const QJsonValue &v, QJsonArray &out, Error &e)
    {
        if (!v.isArray()) {
            e.message = QStringLiteral("expected a list, got ") + kindName(v);
            return false;
        }
        out = v.toArray();
        return true;
    }
    static kit::OrderedJson write(const QJsonArray &v)
    {
        return kit::OrderedJson::fromJsonValue(v);
    }
};

template <class R> struct Kind<R, std::enable_if_t<IsRecord<R>::value>>
{
    static bool read(const QJsonValue &v, R &out, Error &e)
    {
        if (!v.isObject()) {
            e.message = QStringLiteral("expected an object, got ") + kindName(v);
            return false;
        }
        return R::schema().readInto(v.toObject(), out, e);
    }
    static kit::OrderedJson write(const R &v) { return R::schema().write(v); }
};

template <class R> struct Kind<std::shared_ptr<R>, std::enable_if_t<IsRecord<R>::value>>
{
    static bool read(const QJsonValue &v, std::shared_ptr<R> &out, Error &e)
    {
        auto record = std::make_shared<R>();
        if (!Kind<R>::read(v, *record, e))
            return false;
        out = std::move(record);
        return true;
    }
    static kit::OrderedJson write(const std::shared_ptr<R> &v)
    {
        return v ? Kind<R>::write(*v) : kit::OrderedJson();
    }
};

template <class T> struct Kind<QList<T>>
{
    static bool read(const QJsonValue &v, QList<T> &out, Error &e)
    {
        if (!v.isArray()) {
            e.message = QStringLiteral("expected a list, got ") + kindName(v);
            return false;
        }
        const QJsonArray array = v.toArray();
        QList<T> items;
        items.reserve(array.size());
        for (qsizetype i = 0; i < array.size(); ++i) {
            T item {};
            if (!Kind<T>::read(array.at(i), item, e)) {
                prefixPath(e, QStringLiteral("[%1]").arg(i));
                return false;
            }
            items.append(std::move(item));
        }
        out = std::move(items);
        return true;
    }
    static kit::OrderedJson write(const QList<T> &v)
    {
        kit::OrderedJson array = kit::OrderedJson::array();
        for (const T &item : v)
            array.append(Kind<T>::write(item));
        return array;
    }
};

template <class T> struct Kind<std::optional<T>>
{
    static bool read(const QJsonValue &v, std::optional<T> &out, Error &e)
    {
        if (v.isNull() || v.isUndefined()) {
            out.reset();
            return true;
        }
        T value {};
        if (!Kind<T>::read(v, value, e))
            return false;
        out = std::move(value);
        return true;
    }
    static kit::OrderedJson write(const std::optional<T> &v)
    {
        return v ? Kind<T>::write(*v) : kit::OrderedJson();
    }
};

} // namespace detail

// The fields of record R, in reading order, with their rules.
template <class R> class Schema
{
public:
    // Reads `value` (which must hold T's kind, or be absent/null for optional members).
    using Reader = std::function<bool(const QJsonValue &value, R &record, Error &error)>;
    using Writer = std::function<kit::OrderedJson(const R &record)>;

    template <class T> Schema &&field(const QString &key, T R::*member) &&
    {
        return add(
            key,
            [member, key](const QJsonValue &v, R &r, Error &e) {
                if (v.isUndefined() && !detail::IsOptional<T>::value
                    && !std::is_same_v<T, QJsonValue>) {
                    e.message = QStringLiteral("required key is missing");
                    return false;
                }
                if (v.isNull() && !detail::IsOptional<T>::value && !std::is_same_v<T, QJsonValue>) {
                    e.message = QStringLiteral("required value is null");
                    return false;
                }
                return detail::Kind<T>::read(v, r.*member, e);
            },
            member);
    }

    template <class T>
    Schema &&field(const QString &key, T R::*member, std::type_identity_t<T> fallback) &&
    {
        return add(
            key,
            [member, fallback = std::move(fallback)](const QJsonValue &v, R &r, Error &e) {
                if (v.isUndefined() || v.isNull()) {
                    r.*member = fallback;
                    return true;
                }
                return detail::Kind<T>::read(v, r.*member, e);
            },
            member);
    }

    Schema &&text(const QString &key, QString R::*member) &&
    {
        return std::move(*this).text(key, member, QStringLiteral("null"));
    }

    Schema &&text(const QString &key, QString R::*member, const QString &fallback) &&
    {
        return add(
            key,
            [member, fallback](const QJsonValue &v, R &r, Error &) {
                r.*member = (v.isUndefined() || v.isNull()) ? fallback : detail::textForm(v);
                return true;
            },
            member);
    }

    template <class T> Schema &&truncated(const QString &key, T R::*member) &&
    {
        static_assert(std::is_integral_v<T>, "truncated() reads into an integer member");
        return add(
            key,
            [member](const QJsonValue &v, R &r, Error &e) {
                if (!v.isDouble()) {
                    e.message = v.isUndefined()
                        ? QStringLiteral("required key is missing")
                        : QStringLiteral("expected a number, got ") + detail::kindName(v);
                    return false;
                }
                const double d = std::trunc(v.toDouble());
                // Bounds of the form 2^n are exact doubles; the largest value of a 64-bit
                // member is not (it rounds up to 2^63), so the upper bound is excluded. The
                // lower one is too, as readWhole() does: a double of -2^63 may stand for a
                // text that was further out and rounded.
                const double bound = std::ldexp(1.0, std::numeric_limits<T>::digits);
                const double lowest = std::is_signed_v<T> ? -bound : -1.0;
                if (!(d > lowest && d < bound)) {
                    e.message = QStringLiteral("integer out of range");
                    return false;
                }
                r.*member = T(d);
                return true;
            },
            member);
    }

    Schema &&custom(const QString &key, Reader read, Writer write) &&
    {
        m_fields.push_back({ key, key, std::move(read), std::move(write) });
        return std::move(*this);
    }

    // The last declared field is written under `key`.
    Schema &&writeAs(const QString &key) &&
    {
        m_fields.back().writeKey = key;
        return std::move(*this);
    }
    // The last declared field is read but never written.
    Schema &&readOnly() &&
    {
        m_fields.back().writeKey.clear();
        return std::move(*this);
    }
    // The written keys in this order (write keys, after writeAs()).
    Schema &&writeOrder(const QStringList &keys) &&
    {
        m_writeOrder.clear();
        for (const QString &key : keys) {
            for (size_t i = 0; i < m_fields.size(); ++i) {
                if (m_fields[i].writeKey == key)
                    m_writeOrder.push_back(i);
            }
        }
        Q_ASSERT(m_writeOrder.size() == writtenCount());
        return std::move(*this);
    }

    // Fills `out` field by field; on failure `error` names the key.
    bool readInto(const QJsonObject &json, R &out, Error &error) const
    {
        for (const FieldDef &f : m_fields) {
            if (!f.read(json.value(f.readKey), out, error)) {
                detail::prefixPath(error, f.readKey);
                return false;
            }
        }
        return true;
    }

    kit::OrderedJson write(const R &record) const
    {
        kit::OrderedJson out = kit::OrderedJson::object();
        if (!m_writeOrder.empty()) {
            for (size_t i : m_writeOrder)
                out.insert(m_fields[i].writeKey, m_fields[i].write(record));
            return out;
        }
        for (const FieldDef &f : m_fields) {
            if (!f.writeKey.isEmpty())
                out.insert(f.writeKey, f.write(record));
        }
        return out;
    }

    QStringList readKeys() const
    {
        QStringList keys;
        for (const FieldDef &f : m_fields)
            keys.append(f.readKey);
        return keys;
    }

private:
    struct FieldDef
    {
        QString readKey;
        QString writeKey;
        Reader read;
        Writer write;
    };

    template <class T> Schema &&add(const QString &key, Reader read, T R::*member)
    {
        m_fields.push_back({ key, key, std::move(read),
                             [member](const R &r) { return detail::Kind<T>::write(r.*member); } });
        return std::move(*this);
    }

    size_t writtenCount() const
    {
        size_t n = 0;
        for (const FieldDef &f : m_fields)
            n += f.writeKey.isEmpty() ? 0 : 1;
        return n;
    }

    std::vector<FieldDef> m_fields;
    std::vector<size_t> m_writeOrder;
};

// Reads a record from an object; nullopt (and `error`, when given) when a key breaks its rule.
template <class R> std::optional<R> read(const QJsonObject &json, Error *error = nullptr)
{
    R record {};
    Error e;
    if (!R::schema().readInto(json, record, e)) {
        if (error)
            *error = e;
        return std::nullopt;
    }
    return record;
}

// As above, for any JSON value; anything but an object fails.
template <class R> std::optional<R> read(const QJsonValue &json, Error *error = nullptr)
{
    if (!json.isObject()) {
        if (error)
            *error = { QString(),
                       QStringLiteral("expected an object, got ") + detail::kindName(json) };
        return std::nullopt;
    }
    return read<R>(json.toObject(), error);
}

// As above, from JSON text.
template <class R> std::optional<R> readText(const QByteArray &text, Error *error = nullptr)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = { QString(), QStringLiteral("not JSON: ") + parseError.errorString() };
        return std::nullopt;
    }
    if (!doc.isObject()) {
        if (error)
            *error = { QString(), QStringLiteral("expected an object") };
        return std::nullopt;
    }
    return read<R>(doc.object(), error);
}

// Reads every element of a list of records; nullopt when one fails.
template <class R> std::optional<QList<R>> readList(const QJsonValue &json, Error *error = nullptr)
{
    QList<R> out;
    Error e;
    if (!detail::Kind<QList<R>>::read(json, out, e)) {
        if (error)
            *error = e;
        return std::nullopt;
    }
    return out;
}

template <class R> kit::OrderedJson write(const R &record) { return R::schema().write(record); }

template <class T> kit::OrderedJson writeValue(const T &value)
{
    return detail::Kind<T>::write(value);
}

} // namespace codec

// Declares a record's schema and its fromJson/toJson inside the record's struct.
#define QUORVEX_RECORD(Type)                                                                       \
    static const ::codec::Schema<Type> &schema();                                                  \
    static std::optional<Type> fromJson(const QJsonObject &json, ::codec::Error *error = nullptr)  \
    {                                                                                              \
        return ::codec::read<Type>(json, error);                                                   \
    }                                                                                              \
    kit::OrderedJson toJson() const { return ::codec::write(*this); }
