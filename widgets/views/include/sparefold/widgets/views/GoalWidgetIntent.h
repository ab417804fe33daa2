#pragma once

#include <optional>
#include <string_view>

#include "sparefold/widgets/views/GoalEntity.h"

namespace sparefold {

// The Goal widget's configuration: which goal it shows, if the user picked one.
struct GoalWidgetIntent {
  static constexpr std::string_view title = "Goal";
  static constexpr std::string_view goalParameterTitle = "Goal";

  std::optional<GoalEntity> goal;
};

}  // namespace sparefold
