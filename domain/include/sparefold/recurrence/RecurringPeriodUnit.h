#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

// The length of one period of a recurring cost; stored as its case name.
enum class RecurringPeriodUnit { weekly, monthly, annual };

template <>
struct CaseNames<RecurringPeriodUnit> {
  static constexpr std::string_view typeName = "RecurringPeriodUnit";
  static constexpr std::array<CaseName<RecurringPeriodUnit>, 3> cases{{
      {RecurringPeriodUnit::weekly, "weekly"},
      {RecurringPeriodUnit::monthly, "monthly"},
      {RecurringPeriodUnit::annual, "annual"},
  }};
};

}  // namespace sparefold
