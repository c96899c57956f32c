#pragma once
// The envelope of every reply of the account and trading service: code, data, msg.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

#include "kit/ordered_json.h"

class BaseResponse
{
public:
    // The code of the local envelope that stands for a failed transport.
    static inline const QString failureCode = QStringLiteral("999999");
    // The code of the local envelope of a request that must not be sent twice (one that moves
    // money or changes an account) whose connection dropped, or whose answer was late or
    // unreadable, after it was sent: the server may have acted on it.
    static inline const QString unknownOutcomeCode = QStringLiteral("999998");

    QString code; // text as sent; any other value in its text form; absent -> "null"
    QJsonValue data; // as sent; absent -> null
    QString msg; // absent or null -> ""
    // msg is the terminal's own text, put in by the call for a refusal that gave no reason or
    // an answer it could not read; a screen with a text of its own for those shows that.
    bool ownText = false;

    // Reading never fails: every key has a rule for every kind of value.
    static BaseResponse fromJson(const QJsonObject &json);
    // {"code", "msg", "data"} in this order.
    kit::OrderedJson toJson() const;

    // The local envelope handed back when a call fails before the server answers.
    static BaseResponse failure(const QString &message);
    // The local envelope of an outcome that is not known (code unknownOutcomeCode).
    static BaseResponse unknownOutcome(const QString &message);

    // Success: the code "0" (a number 0 reads as "0").
    bool isSuccess() const { return code == QLatin1String("0"); }
    // The request may or may not have been carried out: check the records, reload the list.
    bool isUnknownOutcome() const { return code == unknownOutcomeCode; }
};

// Decodes JSON text and reads the envelope; nullopt when the text is not a JSON object.
std::optional<BaseResponse> baseResponseFromJson(const QString &text);
