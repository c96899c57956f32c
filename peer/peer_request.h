#pragma once
// One HTTP request as the test peer received it: kept whole for assertions (the raw body
// keeps the key order the client sent).

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

struct PeerPart
{
    QString name;
    QString fileName; // empty for a text field
    QByteArray contentType;
    QByteArray data;
};

struct PeerRequest
{
    QString listener; // "http" or "config"
    QString method; // "GET", "POST"
    QString path; // without the leading "/" and the query: "FinanceAppAPI/user/userLogin"
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers; // as received, in order
    QByteArray body; // raw, as received
    QJsonObject json; // the body when it is a JSON object
    QList<PeerPart> parts; // the parts of a multipart form

    // The value of a header (name case-insensitive); empty when absent.
    QByteArray header(const QByteArray &name) const;
    // The top-level keys of the JSON body in the order they were sent.
    QStringList bodyKeys() const;
    // The multipart part of that name, or null.
    const PeerPart *part(const QString &name) const;
    // Splits a multipart/form-data body; false when it is not one.
    static bool parseMultipart(const QByteArray &contentType, const QByteArray &body,
                               QList<PeerPart> &parts);
};
