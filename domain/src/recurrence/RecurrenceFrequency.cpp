/*
 * Converts a frequency to and from its JSON name, with both directions sharing one table so that
 * they can't drift apart.
 */
#include "sparefold/recurrence/RecurrenceFrequency.h"

#include "sparefold/json/CaseNames.h"

namespace sparefold::json {
namespace {

// These strings are the stored form: after renaming one, data written under the old name no longer
// decodes.
constexpr CaseNames<RecurrenceFrequency, 4> frequencyNames{{
    {RecurrenceFrequency::daily, "daily"},
    {RecurrenceFrequency::weekly, "weekly"},
    {RecurrenceFrequency::monthly, "monthly"},
    {RecurrenceFrequency::yearly, "yearly"},
}};

}  // namespace

std::expected<RecurrenceFrequency, DecodeError> Codec<RecurrenceFrequency>::decode(const Value& value) {
  return decodeCaseName(value, "RecurrenceFrequency", frequencyNames);
}

void Codec<RecurrenceFrequency>::encode(Writer& writer, RecurrenceFrequency frequency) {
  encodeCaseName(writer, frequency, frequencyNames);
}

}  // namespace sparefold::json
