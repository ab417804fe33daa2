#pragma once

#include <array>
#include <expected>

#include "sparefold/json/Codec.h"

namespace sparefold {

// Whether a recurring rule still has periods to come; stored as its case name.
enum class RecurringRuleStatus { active, ended };

inline constexpr std::array<RecurringRuleStatus, 2> allRecurringRuleStatuses{RecurringRuleStatus::active,
                                                                             RecurringRuleStatus::ended};

namespace json {
template <>
struct Codec<RecurringRuleStatus> {
  static std::expected<RecurringRuleStatus, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, RecurringRuleStatus value);
};
}  // namespace json

}  // namespace sparefold
