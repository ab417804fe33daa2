#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

// How sure the user is of a Diff; stored as its case name.
enum class Confidence { certain, likely, considering };

template <>
struct CaseNames<Confidence> {
  static constexpr std::string_view typeName = "Confidence";
  static constexpr std::array<CaseName<Confidence>, 3> cases{{
      {Confidence::certain, "certain"},
      {Confidence::likely, "likely"},
      {Confidence::considering, "considering"},
  }};
};

}  // namespace sparefold
