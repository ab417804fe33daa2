#pragma once

#include <filesystem>
#include <variant>

#include "sparefold/widgets/views/faces/FaceEnvironment.h"
#include "sparefold/widgets/views/providers/GoalWidgetEntry.h"
#include "sparefold/widgets/views/providers/LogADiffEntry.h"
#include "sparefold/widgets/views/providers/ThisWeekEntry.h"

namespace sparefold::widgets {

// The entry of one of the three widgets: which one it is says which face is drawn.
using WidgetEntry = std::variant<ThisWeekEntry, GoalWidgetEntry, LogADiffEntry>;

// One face to draw: the entry, what it is drawn in, the pixels per point of a PNG (an SVG is as many
// CSS pixels per point) and the file it goes to, a PNG or an SVG by the name's extension.
struct FaceRequest {
  WidgetEntry entry;
  FaceEnvironment environment{};
  double scale = 2;
  std::filesystem::path output{};
};

}  // namespace sparefold::widgets
