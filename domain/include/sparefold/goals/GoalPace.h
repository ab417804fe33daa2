#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string_view>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/goals/Goal.h"
#include "sparefold/goals/GoalPaceAllocation.h"
#include "sparefold/json/CaseNames.h"

namespace sparefold {

// How long a goal will take at the user's usual weekly pace: the median of what the goal received in
// each complete week since tracking started (at least four weeks), applied to what is still missing.
struct GoalPace {
  enum class Unit { weeks, months };

  // About `value` weeks or about `value` months to go.
  struct Forecast {
    std::int64_t value = 1;  // at least 1
    Unit unit = Unit::weeks;

    friend bool operator==(const Forecast&, const Forecast&) = default;
  };

  // Views of the caller's goal and allocations for the call only.
  struct Inputs {
    const Goal& goal;
    // Every amount counts toward the pace, negative ones included.
    std::span<const GoalPaceAllocation> allocations;
    Instant trackingStartedAt;
    Instant now;
    UserCalendar calendar;
  };

  // Weeks below 8, else months (4.345 weeks to a month, rounded up), up to 104 weeks. Absent for a
  // reached goal, with fewer than four complete weeks, for a pace of zero or less, and beyond 104 weeks.
  [[nodiscard]] static std::optional<Forecast> timeToTarget(const Inputs& inputs);
};

template <>
struct CaseNames<GoalPace::Unit> {
  static constexpr std::string_view typeName = "GoalPace.Unit";
  static constexpr std::array<CaseName<GoalPace::Unit>, 2> cases{{
      {GoalPace::Unit::weeks, "weeks"},
      {GoalPace::Unit::months, "months"},
  }};
};

namespace json {
template <>
struct Codec<GoalPace::Forecast> {
  [[nodiscard]] static std::expected<GoalPace::Forecast, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const GoalPace::Forecast& forecast);
};
}  // namespace json

}  // namespace sparefold
