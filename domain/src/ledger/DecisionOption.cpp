#include "sparefold/ledger/DecisionOption.h"

#include "sparefold/json/CaseNames.h"

namespace sparefold::json {
std::expected<DecisionOption, DecodeError> Codec<DecisionOption>::decode(const Value& value) {
  ObjectReader object(value);
  DecisionOption option{.role = object.required<DecisionOptionRole>("role"),
                        .label = object.optional<std::string>("label"),
                        .amountCents = object.required<Money>("amountCents")};
  return object.result(std::move(option));
}

void Codec<DecisionOption>::encode(Writer& writer, const DecisionOption& option) {
  writer.object().field("role", option.role).field("label", option.label).field("amountCents", option.amountCents);
}

}  // namespace sparefold::json
