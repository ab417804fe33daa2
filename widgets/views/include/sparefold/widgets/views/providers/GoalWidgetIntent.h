#pragma once

#include <optional>
#include <string_view>

#include "sparefold/widgets/views/providers/GoalEntity.h"

namespace sparefold::widgets {

// The Goal widget's configuration: which goal it shows, if the user picked one.
struct GoalWidgetIntent {
  static constexpr std::string_view title = "Goal";
  static constexpr std::string_view goalParameterTitle = "Goal";

  std::optional<GoalEntity> goal;
};

}  // namespace sparefold::widgets
