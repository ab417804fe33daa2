#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "sparefold/goals/MilestoneAchievement.h"
#include "sparefold/goals/MilestoneKind.h"
#include "sparefold/json/Codec.h"

namespace sparefold {

// A milestone reached, with the total at the moment it was reached (not its threshold).
struct Milestone {
  MilestoneKind kind = MilestoneKind::kept100;
  MilestoneAchievement achievement;

  // The threshold of this milestone's kind (see the free function of that name).
  [[nodiscard]] MilestoneAchievement fixedThresholdAchievement(std::int64_t minorUnitDigits,
                                                               std::optional<std::string_view> currencyCode) const;

  friend bool operator==(const Milestone&, const Milestone&) = default;
};

namespace json {
template <>
struct Codec<Milestone> {
  [[nodiscard]] static std::expected<Milestone, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const Milestone& milestone);
};
}  // namespace json

}  // namespace sparefold
