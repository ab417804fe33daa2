#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/json/CaseNames.h"

namespace sparefold {

// When the check-in of a new plan falls: the three choices offered when a plan is made. For an instant
// that no calendar can place (more than about 9.2e18 s from the reference date) calendar days count as
// 24 hours each, and a time of day that cannot be found leaves the instant those days reach: windows
// stay finite instants.
class CheckInTiming {
 public:
  enum class Case { laterToday, tomorrowMorning, pickATime };

  // When the user is asked, and when an unanswered planned spend lapses.
  struct Window {
    Instant checkInAt;
    Instant expiresAt;
    friend bool operator==(const Window&, const Window&) = default;
  };

  static const CheckInTiming laterToday;       // in four hours
  static const CheckInTiming tomorrowMorning;  // 9:00 tomorrow
  static const CheckInTiming pickATime;        // a time the user picks, at least five minutes ahead
  static const std::array<CheckInTiming, 3> allCases;

  // Seconds a picked check-in lies after now at the least.
  static constexpr double earliestPick = 300;

  constexpr explicit CheckInTiming(Case value) : value_(value) {}
  [[nodiscard]] constexpr Case value() const { return value_; }

  // The window of a plan made at `now`; `picked` counts for `pickATime` only (absent: the default
  // pick).
  [[nodiscard]] Window window(Instant now, const UserCalendar& calendar,
                              std::optional<Instant> picked = std::nullopt) const;
  // 10:00 three calendar days after `now` (72 hours after an instant no calendar can place).
  static Instant defaultPick(Instant now, const UserCalendar& calendar);
  // `picked`, but no earlier than `earliestPick` seconds after `now`.
  static Instant clampedPick(Instant picked, Instant now);

  friend bool operator==(CheckInTiming, CheckInTiming) = default;

 private:
  Case value_;
};

inline constexpr CheckInTiming CheckInTiming::laterToday{Case::laterToday};
inline constexpr CheckInTiming CheckInTiming::tomorrowMorning{Case::tomorrowMorning};
inline constexpr CheckInTiming CheckInTiming::pickATime{Case::pickATime};

template <>
struct CaseNames<CheckInTiming> {
  static constexpr std::string_view typeName = "CheckInTiming";
  static constexpr std::array<CaseName<CheckInTiming>, 3> cases{{
      {CheckInTiming::laterToday, "laterToday"},
      {CheckInTiming::tomorrowMorning, "tomorrowMorning"},
      {CheckInTiming::pickATime, "pickATime"},
  }};
};

inline constexpr std::array<CheckInTiming, 3> CheckInTiming::allCases = sparefold::allCases<CheckInTiming>;

}  // namespace sparefold
