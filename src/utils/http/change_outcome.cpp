/*
 * Sorts an envelope by its code: "0" is done, "999998" unknown, and everything else, the local
 * "999999" included, refused.
 */
#include "utils/http/change_outcome.h"

ChangeOutcome::ChangeOutcome(Kind kind, const BaseResponse &envelope)
    : m_kind(kind)
    , m_envelope(envelope)
{ }

ChangeOutcome ChangeOutcome::of(const BaseResponse &envelope)
{
    if (envelope.isSuccess())
        return ChangeOutcome(Kind::Done, envelope);
    if (envelope.isUnknownOutcome())
        return ChangeOutcome(Kind::Unknown, envelope);
    return ChangeOutcome(Kind::Refused, envelope);
}
