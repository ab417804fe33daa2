#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/json/CaseNames.h"

namespace sparefold {

// The choices for putting a due check-in off.
class CheckInSnooze {
 public:
  enum class Case { inFifteenMinutes, inOneHour, thisEvening, tomorrowMorning };

  static const CheckInSnooze inFifteenMinutes;
  static const CheckInSnooze inOneHour;
  static const CheckInSnooze thisEvening;      // 18:00 today
  static const CheckInSnooze tomorrowMorning;  // 9:00 tomorrow
  static const std::array<CheckInSnooze, 4> allCases;

  constexpr explicit CheckInSnooze(Case value) : value_(value) {}
  [[nodiscard]] constexpr Case value() const { return value_; }

  // The choices shown at `now`: "this evening" only before 17:00 local time, so never at an instant
  // that no calendar can place (it has no local time).
  static std::vector<CheckInSnooze> offered(Instant now, const UserCalendar& calendar);
  // The new check-in instant. "This evening" is not compared with `now`: asked after 18:00 it gives
  // a past instant, which is why it is not offered then. Where the calendar cannot place 18:00 today,
  // an hour from now stands in for it; "tomorrow morning" falls back as the timing of that name does.
  [[nodiscard]] Instant checkInAt(Instant now, const UserCalendar& calendar) const;

  friend bool operator==(CheckInSnooze, CheckInSnooze) = default;

 private:
  Case value_;
};

inline constexpr CheckInSnooze CheckInSnooze::inFifteenMinutes{Case::inFifteenMinutes};
inline constexpr CheckInSnooze CheckInSnooze::inOneHour{Case::inOneHour};
inline constexpr CheckInSnooze CheckInSnooze::thisEvening{Case::thisEvening};
inline constexpr CheckInSnooze CheckInSnooze::tomorrowMorning{Case::tomorrowMorning};

template <>
struct CaseNames<CheckInSnooze> {
  static constexpr std::string_view typeName = "CheckInSnooze";
  static constexpr std::array<CaseName<CheckInSnooze>, 4> cases{{
      {CheckInSnooze::inFifteenMinutes, "inFifteenMinutes"},
      {CheckInSnooze::inOneHour, "inOneHour"},
      {CheckInSnooze::thisEvening, "thisEvening"},
      {CheckInSnooze::tomorrowMorning, "tomorrowMorning"},
  }};
};

inline constexpr std::array<CheckInSnooze, 4> CheckInSnooze::allCases = sparefold::allCases<CheckInSnooze>;

}  // namespace sparefold
