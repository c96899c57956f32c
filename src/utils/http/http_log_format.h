#pragma once
// The text forms of the request log: structured maps and lists, masked secrets and the
// cutting of long lines.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "kit/ordered_json.h"

class QJsonDocument;
class QJsonObject;

class HttpLogFormat
{
public:
    static inline const QString mask = QStringLiteral("******");
    // The most of a body the log prints; the rest is summed up in a note.
    static constexpr qsizetype bodyPrefixChars = 64 * 1024;

    // "{" + one line per entry + "}" at indentation n (2 at the top).
    static QString structuredMap(const kit::OrderedJson &map, int indent = 2);
    // n blanks + "[" + one line per element + "]".
    static QString structuredList(const kit::OrderedJson &list, int indent = 2);
    // A value as the log shows it inside quotation marks: text as it stands, numbers in
    // their shortest form, null as "null".
    static QString textForm(const kit::OrderedJson &value);
    // A map as a structured map, a list as a structured list, anything else in text form.
    static QString structured(const kit::OrderedJson &value);

    // A copy in which secrets are hidden at any depth: passwords, tokens and captchas
    // masked; bank-card, bank-account and securities-account numbers and phone numbers cut to
    // their last four characters; e-mail addresses, under their keys or anywhere in a text,
    // cut to their first character and their domain; a person's name to its first character;
    // in request bodies, the e-mailed verification code masked.
    static kit::OrderedJson masked(const kit::OrderedJson &value, bool requestBody);
    // JSON text decoded (keys in the order sent) for masking; anything else as text.
    static kit::OrderedJson decodeBody(const QByteArray &body, bool *isJson = nullptr);

    // A body as the log prints it: JSON in the structured form of structured(masked(...)),
    // anything else as text; at most `limit` characters, then a note of the body's size.
    // Made in one pass over the text (no tree, no recursion), stopping at the limit, so a
    // huge or deeply nested body costs no more than its prefix. `decoded`, when given, is the
    // body already decoded by the client and says whether it is JSON; otherwise it is checked.
    static QString bodyText(const QByteArray &body, bool requestBody,
                            const QJsonDocument *decoded = nullptr,
                            qsizetype limit = bodyPrefixChars);
    // A reply as a console line may show it: masked as bodyText() masks a reply body.
    static QString replyText(const QJsonObject &reply);
    // A body printed as text, cut the same way.
    static QString rawText(const QByteArray &body, qsizetype limit = bodyPrefixChars);

    // The pieces the wrapped printer prints: each non-empty line cut into pieces of at most
    // `width` characters; empty lines dropped.
    static QStringList wrap(const QString &text, int width = 800);
};
