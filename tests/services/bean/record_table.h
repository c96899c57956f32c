#pragma once
// Table checks of records read from hand-written JSON: every required key refused when
// absent, null or of another kind, and the key named in the error.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <optional>
#include <gtest/gtest.h>

#include "services/bean/record_codec.h"

namespace recordtable {

// A record read from hand-written JSON text.
template <class R> std::optional<R> read(const char *json, codec::Error *error = nullptr)
{
    return codec::readText<R>(QByteArray(json), error);
}

// A record written back as compact text, in its key order.
template <class R> QByteArray written(const R &record) { return record.toJson().toJson(); }

inline QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Reading `full` with one of `keys` removed, set to null, or set to `wrongKind` fails and
// names that key.
template <class R>
void expectRequired(const char *full, const QStringList &keys,
                    const QJsonValue &wrongKind = QJsonValue(QJsonArray {}))
{
    const QJsonObject base = object(full);
    ASSERT_FALSE(base.isEmpty()) << "fixture is not a JSON object";
    ASSERT_TRUE(codec::read<R>(base)) << "the full fixture must be readable";
    for (const QString &key : keys) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(base.contains(key)) << "fixture lacks the key";
        for (const QJsonValue &broken :
             { QJsonValue(QJsonValue::Undefined), QJsonValue(), wrongKind }) {
            QJsonObject json = base;
            if (broken.isUndefined())
                json.remove(key);
            else
                json.insert(key, broken);
            codec::Error error;
            EXPECT_FALSE(codec::read<R>(json, &error)) << "kind " << broken.type();
            EXPECT_EQ(error.path, key);
        }
    }
}

// The keys of `full` that a record may lack: reading it without all of them succeeds.
inline QByteArray without(const char *full, const QStringList &keys)
{
    QJsonObject json = object(full);
    for (const QString &key : keys)
        json.remove(key);
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

} // namespace recordtable
