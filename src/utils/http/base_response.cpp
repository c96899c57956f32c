/*
 * Converts between JSON and the reply envelope through one schema, and builds the local envelopes
 * for calls that ended without a usable answer. Parsing from text accepts only a JSON object; the
 * fields are then read by the schema.
 */
#include "utils/http/base_response.h"

#include <QJsonDocument>

#include "services/bean/record_codec.h"

namespace {

// Built on first use and shared by reading and writing. The write order differs from the order of
// declaration, so toJson() puts msg before data.
const codec::Schema<BaseResponse> &schema()
{
    static const auto s = codec::Schema<BaseResponse>()
                              .text("code", &BaseResponse::code)
                              .field("data", &BaseResponse::data)
                              .text("msg", &BaseResponse::msg, QString())
                              .writeOrder({ "code", "msg", "data" });
    return s;
}

} // namespace

BaseResponse BaseResponse::fromJson(const QJsonObject &json)
{
    BaseResponse envelope;
    codec::Error unused;
    schema().readInto(json, envelope, unused);
    return envelope;
}

kit::OrderedJson BaseResponse::toJson() const { return schema().write(*this); }

BaseResponse BaseResponse::failure(const QString &message)
{
    BaseResponse envelope;
    envelope.code = failureCode;
    envelope.msg = message;
    return envelope;
}

BaseResponse BaseResponse::unknownOutcome(const QString &message)
{
    BaseResponse envelope;
    envelope.code = unknownOutcomeCode;
    envelope.msg = message;
    return envelope;
}

std::optional<BaseResponse> baseResponseFromJson(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // A valid JSON array also ends here, since the envelope needs named keys.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return BaseResponse::fromJson(doc.object());
}
