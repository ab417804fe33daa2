#pragma once

#include <expected>
#include <optional>
#include <string>

#include "sparefold/goals/AllocationConstructionError.h"
#include "sparefold/goals/AllocationMode.h"
#include "sparefold/json/Codec.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// A credit to one goal: part of the money one decision kept, or an amount tied to no decision.
class Allocation {
 public:
  // Every field, in the stored order.
  struct Fields {
    std::string id;
    std::optional<std::string> decisionId = std::nullopt;  // absent: a credit tied to no decision
    std::string goalId;
    Money amountCents;
    AllocationMode mode = AllocationMode::virtual_;
    std::optional<std::string> externalTransferId = std::nullopt;

    friend bool operator==(const Fields&, const Fields&) = default;
  };

  // A new allocation of a positive amount; every field as given.
  [[nodiscard]] static std::expected<Allocation, AllocationConstructionError> make(Fields fields);
  // A stored allocation exactly as it was stored, with no checks.
  static Allocation restoring(Fields fields);

  [[nodiscard]] const std::string& id() const { return fields_.id; }
  [[nodiscard]] const std::optional<std::string>& decisionId() const { return fields_.decisionId; }
  [[nodiscard]] const std::string& goalId() const { return fields_.goalId; }
  [[nodiscard]] Money amountCents() const { return fields_.amountCents; }
  [[nodiscard]] AllocationMode mode() const { return fields_.mode; }
  [[nodiscard]] const std::optional<std::string>& externalTransferId() const { return fields_.externalTransferId; }
  // Every field at once, for a copy with one field changed that keeps all the others.
  [[nodiscard]] const Fields& fields() const { return fields_; }

  friend bool operator==(const Allocation&, const Allocation&) = default;

 private:
  explicit Allocation(Fields fields) : fields_(std::move(fields)) {}

  Fields fields_;
};

namespace json {
template <>
struct Codec<Allocation> {
  [[nodiscard]] static std::expected<Allocation, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const Allocation& allocation);
};
}  // namespace json

}  // namespace sparefold
