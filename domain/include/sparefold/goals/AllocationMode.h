#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

// How real a credit to a goal is; stored as "virtual" or "banked".
enum class AllocationMode {
  virtual_,  // earmarked inside the app only ("virtual": the case name is a C++ keyword)
  banked,    // really moved to savings, possibly by a named outside transfer
};

template <>
struct CaseNames<AllocationMode> {
  static constexpr std::string_view typeName = "AllocationMode";
  static constexpr std::array<CaseName<AllocationMode>, 2> cases{{
      {AllocationMode::virtual_, "virtual"},
      {AllocationMode::banked, "banked"},
  }};
};

}  // namespace sparefold
