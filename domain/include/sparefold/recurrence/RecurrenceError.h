#pragma once

#include <string_view>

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

// The error as messages name it: its case name ("intervalOutOfRange").
std::string_view caseName(RecurrenceError error);

}  // namespace sparefold
