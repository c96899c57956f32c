/*
 * Describes an option exercise, and also checks two keys that the struct has no member for. Those
 * keys are validated on reading, then dropped, and they do not appear in written JSON.
 */
#include "services/bean/option_exercise_detail.h"

namespace {

// A key that is read but not kept: text, or absent or null.
bool acceptText(const QJsonValue &value, codec::Error &error)
{
    // QJsonValue reports a missing key as undefined, which is distinct from null, so both are
    // tested.
    if (value.isUndefined() || value.isNull() || value.isString())
        return true;
    error.message = QStringLiteral("expected text, got ") + codec::detail::kindName(value);
    return false;
}

} // namespace

const codec::Schema<OptionExerciseDetail> &OptionExerciseDetail::schema()
{
    // The two custom() readers ignore the record they are given and only check the kind of value:
    // "HKDsellRate" as the text "7.8" passes, while the number 7.8 is refused with a message.
    // Their write function is left empty, and readOnly() goes with that.
    static const auto s
        = codec::Schema<OptionExerciseDetail>()
              .field("id", &OptionExerciseDetail::id, 0)
              .field("exerciseStyle", &OptionExerciseDetail::exerciseStyle, QString())
              .field("exerciseDate", &OptionExerciseDetail::exerciseDate, QString())
              .field("nominalPrincipal", &OptionExerciseDetail::nominalPrincipal, QString())
              .field("exercisePrice", &OptionExerciseDetail::exercisePrice, QString())
              .field("exerciseClearSum", &OptionExerciseDetail::exerciseClearSum, QString())
              .custom("HKDsellRate",
                      [](const QJsonValue &v, OptionExerciseDetail &, codec::Error &e) {
                          return acceptText(v, e);
                      },
                      {})
              .readOnly()
              .custom("remark",
                      [](const QJsonValue &v, OptionExerciseDetail &, codec::Error &e) {
                          return acceptText(v, e);
                      },
                      {})
              .readOnly();
    return s;
}
