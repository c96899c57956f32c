/*
 * Holds the non-template helpers that the schema's readers share. A failing read puts its reason
 * in the error and returns false; each enclosing list or record then adds its own path segment on
 * the way out. Conversion to text has no failure case, so it suits fields that accept any value.
 */
#include "services/bean/record_codec.h"

namespace codec::detail {

QString kindName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("boolean");
    case QJsonValue::Double:
        return QStringLiteral("number");
    case QJsonValue::String:
        return QStringLiteral("text");
    case QJsonValue::Array:
        return QStringLiteral("list");
    case QJsonValue::Object:
        return QStringLiteral("object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // The minimum serves as a "not whole" mark: 12.5 yields it and falls through to the double
        // form, while 12 prints as an integer.
        const qint64 whole = value.toInteger(std::numeric_limits<qint64>::min());
        if (whole != std::numeric_limits<qint64>::min())
            return QString::number(whole);
        return kit::jsonNumberText(value.toDouble());
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("null");
}

bool readWhole(const QJsonValue &value, qint64 &out, Error &error)
{
    if (!value.isDouble()) {
        error.message = QStringLiteral("expected an integer, got ") + kindName(value);
        return false;
    }
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::floor(d)) {
        error.message = QStringLiteral("expected an integer, got a fraction");
        return false;
    }
    // The limit is 2^63, the first double past the qint64 range. Refusing it here also keeps the
    // cast below defined; -2^63 is refused too, since a rounded double may stand for something
    // further out.
    if (std::fabs(d) >= 9223372036854775808.0) {
        error.message = QStringLiteral("integer out of range");
        return false;
    }
    // Reads the stored integer and not the double, which would turn 9007199254740993 into
    // 9007199254740992; the cast is only the fallback.
    out = value.toInteger(qint64(d));
    return true;
}

void prefixPath(Error &error, const QString &segment)
{
    // Paths grow from the inside out: "name" becomes "[0].name", then "stockList[0].name", with no
    // dot before a bracket.
    if (error.path.isEmpty())
        error.path = segment;
    else if (error.path.startsWith(QLatin1Char('[')))
        error.path = segment + error.path;
    else
        error.path = segment + QLatin1Char('.') + error.path;
}

} // namespace codec::detail
