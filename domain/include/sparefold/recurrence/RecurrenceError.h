#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

// Why a recurrence was refused. The checks run interval, time of day, weekdays, monthly mode, and
// the first failing one is reported.
enum class RecurrenceError {
  intervalOutOfRange,
  weekdayOutOfRange,
  dayOfMonthOutOfRange,
  ordinalOutOfRange,
  timeOfDayOutOfRange,
};

// Written into a message, an error is its case name ("intervalOutOfRange").
template <>
struct CaseNames<RecurrenceError> {
  static constexpr std::string_view typeName = "RecurrenceError";
  static constexpr std::array<CaseName<RecurrenceError>, 5> cases{{
      {RecurrenceError::intervalOutOfRange, "intervalOutOfRange"},
      {RecurrenceError::weekdayOutOfRange, "weekdayOutOfRange"},
      {RecurrenceError::dayOfMonthOutOfRange, "dayOfMonthOutOfRange"},
      {RecurrenceError::ordinalOutOfRange, "ordinalOutOfRange"},
      {RecurrenceError::timeOfDayOutOfRange, "timeOfDayOutOfRange"},
  }};
};

}  // namespace sparefold
