#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

// Where a decision's actual amount came from; stored as its case name.
enum class ActualSource { userEntry, recurringRule, linkedTransaction };

template <>
struct CaseNames<ActualSource> {
  static constexpr std::string_view typeName = "ActualSource";
  static constexpr std::array<CaseName<ActualSource>, 3> cases{{
      {ActualSource::userEntry, "userEntry"},
      {ActualSource::recurringRule, "recurringRule"},
      {ActualSource::linkedTransaction, "linkedTransaction"},
  }};
};

}  // namespace sparefold
