/*
 * Reads and writes one decision option as a JSON object with a role, an optional label and an
 * amount. Nothing here ties the amount to the role; `Decision::make` compares options with the
 * decision's amounts.
 */
#include "sparefold/ledger/DecisionOption.h"

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold::json {
std::expected<DecisionOption, DecodeError> Codec<DecisionOption>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    return DecisionOption{.role = object.required<DecisionOptionRole>("role"),
                          .label = object.optional<std::string>("label"),
                          .amountCents = object.required<Money>("amountCents")};
  });
}

void Codec<DecisionOption>::encode(Writer& writer, const DecisionOption& option) {
  writer.object().field("role", option.role).field("label", option.label).field("amountCents", option.amountCents);
}

}  // namespace sparefold::json
