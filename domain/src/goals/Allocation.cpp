/*
 * Builds allocations by two routes and converts them to and from JSON objects. `make` refuses an
 * amount of zero or less, while `restoring` accepts whatever it is given, and decoding takes that
 * second route. Encoding writes the same six keys that decoding reads, so a key renamed on one
 * side must be renamed on the other.
 */
#include "sparefold/goals/Allocation.h"

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {

std::expected<Allocation, AllocationConstructionError> Allocation::make(Fields fields) {
  // Zero is refused along with negative amounts, so one cent is the least that passes.
  if (fields.amountCents <= Money::zero) return std::unexpected(AllocationConstructionError::amountNotPositive);
  return Allocation(std::move(fields));
}

Allocation Allocation::restoring(Fields fields) { return Allocation(std::move(fields)); }

namespace json {

// Stored allocations are taken as they are, without the check of `make`.
std::expected<Allocation, DecodeError> Codec<Allocation>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    return Allocation::restoring({.id = object.required<std::string>("id"),
                                  .decisionId = object.optional<std::string>("decisionId"),
                                  .goalId = object.required<std::string>("goalId"),
                                  .amountCents = object.required<Money>("amountCents"),
                                  .mode = object.required<AllocationMode>("mode"),
                                  .externalTransferId = object.optional<std::string>("externalTransferId")});
  });
}

void Codec<Allocation>::encode(Writer& writer, const Allocation& allocation) {
  writer.object()
      .field("id", allocation.id())
      .field("decisionId", allocation.decisionId())
      .field("goalId", allocation.goalId())
      .field("amountCents", allocation.amountCents())
      .field("mode", allocation.mode())
      .field("externalTransferId", allocation.externalTransferId());
}

}  // namespace json
}  // namespace sparefold
