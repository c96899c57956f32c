#pragma once
// What the HTTP client shows its interceptor: a request as it is sent, a reply as it came,
// and a failure.

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include "kit/ordered_json.h"

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequestInfo
{
    enum class Body { None, Json, Multipart };

    QString method; // "POST" or "GET"
    QString baseUrl; // "http://host:port/"
    QString path; // relative to the base, without the query
    QUrlQuery query;
    HttpHeaders headers;
    Body body = Body::None;
    kit::OrderedJson json; // the JSON body, or the text fields of a multipart form
    QStringList fileParts; // the file parts of a multipart form, in their text form

    QString address() const { return baseUrl + path; }
    QUrl url() const
    {
        QUrl url(address());
        if (!query.isEmpty())
            url.setQuery(query);
        return url;
    }
};

struct HttpResponseInfo
{
    QUrl url; // base, path and query
    int status = 0;
    HttpHeaders headers;
    QByteArray body;
    bool plainText = false; // the caller asked for the body as text
    // The body decoded once, by the client (null for a text reply or a body that is not JSON);
    // the caller, the log and the forced-logout check all read this one.
    QJsonDocument document;
};

struct HttpFailure
{
    enum class Kind {
        ConnectTimeout,
        ReceiveTimeout,
        BadResponse,
        ConnectionError,
        ResponseTooLarge,
        UnreadableBody, // a compressed body that cannot be inflated
        Cancel,
        Other
    };

    Kind kind = Kind::Other;
    QString message; // the text the caller receives (the terminal's own)
    QString detail; // what Qt said, for the log only
    bool hasResponse = false; // the server answered (with a status outside 200 to 299)
    // A request sent at most once that may have reached the server: nobody can tell whether
    // it was carried out.
    bool outcomeUnknown = false;
    int status = 0;
    HttpHeaders headers;
    QByteArray body;

    static QString kindName(Kind kind)
    {
        switch (kind) {
        case Kind::ConnectTimeout:
            return QStringLiteral("CONNECT_TIMEOUT");
        case Kind::ReceiveTimeout:
            return QStringLiteral("RECEIVE_TIMEOUT");
        case Kind::BadResponse:
            return QStringLiteral("BAD_RESPONSE");
        case Kind::ConnectionError:
            return QStringLiteral("CONNECTION_ERROR");
        case Kind::ResponseTooLarge:
            return QStringLiteral("RESPONSE_TOO_LARGE");
        case Kind::UnreadableBody:
            return QStringLiteral("UNREADABLE_BODY");
        case Kind::Cancel:
            return QStringLiteral("CANCEL");
        case Kind::Other:
            break;
        }
        return QStringLiteral("OTHER");
    }
};
