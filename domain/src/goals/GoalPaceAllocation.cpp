/*
 * Converts an allocation, cut down to its amount and instant, to and from a JSON object.
 */
#include "sparefold/goals/GoalPaceAllocation.h"

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold::json {

std::expected<GoalPaceAllocation, DecodeError> Codec<GoalPaceAllocation>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    return GoalPaceAllocation{.amountCents = object.required<Money>("amountCents"),
                              .occurredAt = object.required<Instant>("occurredAt")};
  });
}

// Writes the two keys that `decode` requires; a key changed here alone would make the written data
// unreadable.
void Codec<GoalPaceAllocation>::encode(Writer& writer, const GoalPaceAllocation& allocation) {
  writer.object().field("amountCents", allocation.amountCents).field("occurredAt", allocation.occurredAt);
}

}  // namespace sparefold::json
