#pragma once
// Anything a socket can send: it builds its own complete frame.

#include <QByteArray>
#include <QString>
#include <optional>

class ISendable
{
public:
    virtual ~ISendable();

    // The complete frame, header and payload. Requests that carry a msgId draw a new one
    // on every call.
    virtual QByteArray parse() = 0;
    // The text of the console line of a send; never shows a secret.
    virtual QString toString() const = 0;
    // Message type of the frame (trading socket); 0 where the protocol has none.
    virtual quint8 type() const { return 0; }
    // The msgId written by the last parse(), for requests answered by a reply.
    virtual std::optional<qint64> msgId() const { return std::nullopt; }
};
