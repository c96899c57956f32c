#include "utils/socket/quote_scrub.h"

#include <google/protobuf/descriptor.h>
#include <limits>

#include "services/bean/quote_bounds.h"
#include "services/protobuf/hq_msg.pb.h"

namespace {

using google::protobuf::FieldDescriptor;

// The double fields that hold quantities or money amounts; every other double field is a
// price, a change, a rate or a ratio.
bool isAmountField(int number)
{
    switch (number) {
    case YsHqInfo::kQTotalTurnoverFieldNumber:
    case YsHqInfo::kQLastQtyFieldNumber:
    case YsHqInfo::kQMarketValueFieldNumber:
    case YsHqInfo::kQLastTurnoverFieldNumber:
    case YsHqInfo::kQBidQty2FieldNumber:
    case YsHqInfo::kQAskQty2FieldNumber:
    case YsHqInfo::kQTotalQty2FieldNumber:
        return true;
    default:
        return false;
    }
}

bool isShownDouble(const FieldDescriptor *field, double value)
{
    return isAmountField(field->number()) ? quote_bounds::isAmount(value)
                                          : quote_bounds::isPrice(value);
}

bool isShownCount(qint64 value) { return quote_bounds::isAmount(double(value)); }

} // namespace

void scrubQuote(YsHqInfo &quote)
{
    const double unknown = std::numeric_limits<double>::quiet_NaN();
    const google::protobuf::Descriptor *descriptor = quote.GetDescriptor();
    const google::protobuf::Reflection *reflection = quote.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor *field = descriptor->field(i);
        switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_DOUBLE:
            if (field->is_repeated()) {
                for (int k = 0; k < reflection->FieldSize(quote, field); ++k) {
                    if (!isShownDouble(field, reflection->GetRepeatedDouble(quote, field, k)))
                        reflection->SetRepeatedDouble(&quote, field, k, unknown);
                }
            } else if (reflection->HasField(quote, field)
                       && !isShownDouble(field, reflection->GetDouble(quote, field))) {
                reflection->SetDouble(&quote, field, unknown);
            }
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            // An order-book level without a quantity is an empty one; a count has no NaN, so
            // one that no instrument can have is taken off the quote.
            if (field->is_repeated()) {
                for (int k = 0; k < reflection->FieldSize(quote, field); ++k) {
                    if (!isShownCount(reflection->GetRepeatedInt64(quote, field, k)))
                        reflection->SetRepeatedInt64(&quote, field, k, 0);
                }
            } else if (reflection->HasField(quote, field)
                       && !isShownCount(reflection->GetInt64(quote, field))) {
                reflection->ClearField(&quote, field);
            }
            break;
        default:
            break;
        }
    }
}
