#pragma once

#include <string>
#include <string_view>

#include "sparefold/goals/Goal.h"

namespace sparefold::widgets {

// A goal as the goal picker lists it: the name as title, nothing else shown.
struct GoalEntity {
  static constexpr std::string_view typeDisplayName = "Goal";

  std::string id;
  std::string name;

  [[nodiscard]] static GoalEntity of(const Goal& goal) { return GoalEntity{goal.id(), goal.name()}; }

  friend bool operator==(const GoalEntity&, const GoalEntity&) = default;
};

}  // namespace sparefold::widgets
