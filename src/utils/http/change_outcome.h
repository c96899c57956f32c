#pragma once
// What became of a request that changes something on the server (an order, a transfer, a
// password, a card): carried out, refused with the server's own answer, or not known.
//
// Unknown means the request may have reached the server but no readable answer came back
// (the connection dropped after the body went out, the answer was late or unreadable, or a
// gateway answered 502, 503 or 504). The server may have acted: the caller says so, reloads
// what the request changes, and does not let the form send again until the reload has shown
// what the server holds.

#include <QString>

#include "utils/http/base_response.h"

class ChangeOutcome
{
public:
    enum class Kind { Done, Refused, Unknown };

    // Reads the envelope a change request ended with: success, the local unknown-outcome
    // envelope, or anything else (a refusal, or a failure before the request left).
    static ChangeOutcome of(const BaseResponse &envelope);

    Kind kind() const { return m_kind; }
    bool isDone() const { return m_kind == Kind::Done; }
    bool isRefused() const { return m_kind == Kind::Refused; }
    bool isUnknown() const { return m_kind == Kind::Unknown; }
    // The server's answer (done, refused) or the local envelope (refused before sending,
    // unknown).
    const BaseResponse &envelope() const { return m_envelope; }
    // What to tell the user: the server's message, or the terminal's own text.
    const QString &message() const { return m_envelope.msg; }

private:
    ChangeOutcome(Kind kind, const BaseResponse &envelope);

    Kind m_kind;
    BaseResponse m_envelope;
};
