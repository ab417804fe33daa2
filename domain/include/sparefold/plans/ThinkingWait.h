#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/plans/CheckInTiming.h"

namespace sparefold {

// How long a thinking item waits before the user is asked about it again.
class ThinkingWait {
 public:
  enum class Case { oneDay, threeDays, oneWeek, twoWeeks, oneMonth };

  static const ThinkingWait oneDay;
  static const ThinkingWait threeDays;
  static const ThinkingWait oneWeek;
  static const ThinkingWait twoWeeks;
  static const ThinkingWait oneMonth;  // 30 days, not a calendar month
  static const std::array<ThinkingWait, 5> allCases;

  constexpr explicit ThinkingWait(Case value) : value_(value) {}
  [[nodiscard]] constexpr Case value() const { return value_; }

  [[nodiscard]] std::int64_t days() const;
  // A check-in at 9:00 `days` calendar days after `now` (`days` × 24 hours after an instant no calendar
  // can place), answered within a day.
  [[nodiscard]] CheckInTiming::Window window(Instant now, const UserCalendar& calendar) const;

  friend bool operator==(ThinkingWait, ThinkingWait) = default;

 private:
  Case value_;
};

inline constexpr ThinkingWait ThinkingWait::oneDay{Case::oneDay};
inline constexpr ThinkingWait ThinkingWait::threeDays{Case::threeDays};
inline constexpr ThinkingWait ThinkingWait::oneWeek{Case::oneWeek};
inline constexpr ThinkingWait ThinkingWait::twoWeeks{Case::twoWeeks};
inline constexpr ThinkingWait ThinkingWait::oneMonth{Case::oneMonth};

template <>
struct CaseNames<ThinkingWait> {
  static constexpr std::string_view typeName = "ThinkingWait";
  static constexpr std::array<CaseName<ThinkingWait>, 5> cases{{
      {ThinkingWait::oneDay, "oneDay"},
      {ThinkingWait::threeDays, "threeDays"},
      {ThinkingWait::oneWeek, "oneWeek"},
      {ThinkingWait::twoWeeks, "twoWeeks"},
      {ThinkingWait::oneMonth, "oneMonth"},
  }};
};

inline constexpr std::array<ThinkingWait, 5> ThinkingWait::allCases = sparefold::allCases<ThinkingWait>;

}  // namespace sparefold
