#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

// The unit a recurrence repeats in; stored as its case name.
enum class RecurrenceFrequency { daily, weekly, monthly, yearly };

template <>
struct CaseNames<RecurrenceFrequency> {
  static constexpr std::string_view typeName = "RecurrenceFrequency";
  static constexpr std::array<CaseName<RecurrenceFrequency>, 4> cases{{
      {RecurrenceFrequency::daily, "daily"},
      {RecurrenceFrequency::weekly, "weekly"},
      {RecurrenceFrequency::monthly, "monthly"},
      {RecurrenceFrequency::yearly, "yearly"},
  }};
};

}  // namespace sparefold
