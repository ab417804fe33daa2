/*
 * Defines the repetition choices for a recurring plan and the table that ties each one to the text
 * it is stored under.
 */
#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

// The repetition shapes the user picks from when making a recurring plan; stored as its case name.
enum class RecurrencePreset {
  daily,
  weekdays,
  weekends,
  // Takes its days from the draft's weekdays, which `weekdays` and `weekends` ignore.
  weekly,
  everyTwoWeeks,
  monthly,
  everyThreeMonths,
  everySixMonths,
  yearly,
  custom,
};

template <>
struct CaseNames<RecurrencePreset> {
  static constexpr std::string_view typeName = "RecurrencePreset";
  // Stored data holds these strings, so changing one cuts off values already saved under it. An
  // eleventh enumerator needs its own row and a size of 11; the compiler rejects a surplus row but
  // not a forgotten one.
  static constexpr std::array<CaseName<RecurrencePreset>, 10> cases{{
      {RecurrencePreset::daily, "daily"},
      {RecurrencePreset::weekdays, "weekdays"},
      {RecurrencePreset::weekends, "weekends"},
      {RecurrencePreset::weekly, "weekly"},
      {RecurrencePreset::everyTwoWeeks, "everyTwoWeeks"},
      {RecurrencePreset::monthly, "monthly"},
      {RecurrencePreset::everyThreeMonths, "everyThreeMonths"},
      {RecurrencePreset::everySixMonths, "everySixMonths"},
      {RecurrencePreset::yearly, "yearly"},
      {RecurrencePreset::custom, "custom"},
  }};
};

}  // namespace sparefold
