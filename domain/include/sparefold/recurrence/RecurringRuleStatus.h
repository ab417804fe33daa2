#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

// Whether a recurring rule still has periods to come; stored as its case name.
enum class RecurringRuleStatus { active, ended };

template <>
struct CaseNames<RecurringRuleStatus> {
  static constexpr std::string_view typeName = "RecurringRuleStatus";
  static constexpr std::array<CaseName<RecurringRuleStatus>, 2> cases{{
      {RecurringRuleStatus::active, "active"},
      {RecurringRuleStatus::ended, "ended"},
  }};
};

}  // namespace sparefold
