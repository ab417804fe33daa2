#include "sparefold/ledger/DecisionOption.h"

#include "sparefold/json/CaseNames.h"

namespace sparefold::json {
namespace {

constexpr CaseNames<DecisionOptionRole, 2> roleNames{{
    {DecisionOptionRole::considered, "considered"},
    {DecisionOptionRole::chosen, "chosen"},
}};

}  // namespace

std::expected<DecisionOptionRole, DecodeError> Codec<DecisionOptionRole>::decode(const Value& value) {
  return decodeCaseName(value, "DecisionOptionRole", roleNames);
}

void Codec<DecisionOptionRole>::encode(Writer& writer, DecisionOptionRole value) {
  encodeCaseName(writer, value, roleNames);
}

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
