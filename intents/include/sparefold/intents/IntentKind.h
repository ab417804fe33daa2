#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold::intents {

// The three actions the shortcuts offer, named by their intents' type names.
enum class IntentKind { logADiff, showThisWeek, showGoals };

}  // namespace sparefold::intents

namespace sparefold {

template <>
struct CaseNames<intents::IntentKind> {
  using IntentKind = intents::IntentKind;
  static constexpr std::string_view typeName = "IntentKind";
  static constexpr std::array<CaseName<IntentKind>, 3> cases{{
      {IntentKind::logADiff, "LogADiffIntent"},
      {IntentKind::showThisWeek, "ShowThisWeekIntent"},
      {IntentKind::showGoals, "ShowGoalsIntent"},
  }};
};

}  // namespace sparefold
