#pragma once

#include <cairo.h>

#include <optional>
#include <string_view>

#include "sparefold/widgets/views/faces/FaceEnvironment.h"
#include "sparefold/widgets/views/faces/WidgetFamily.h"
#include "sparefold/widgets/views/providers/GoalWidgetEntry.h"

namespace sparefold::widgets {

// The Goal widget: one goal as a photo card with how far along it is; a message instead while the
// application is locked or when there is no goal to show.
struct GoalWidgetView {
  static constexpr presentation::DynamicTypeSize typeSizeCap = presentation::DynamicTypeSize::xLarge;
  static constexpr int smallPhotoMaxPixel = 360;
  static constexpr int mediumPhotoMaxPixel = 520;

  enum class Face { locked, noGoal, goal };

  GoalWidgetEntry entry;
  std::optional<WidgetFamily> familyOverride{};

  [[nodiscard]] static Face face(const GoalWidgetEntry& entry);

  // Draws the face over the widget's bounds for its family.
  void draw(cairo_t* cr, const FaceEnvironment& environment) const;
};

}  // namespace sparefold::widgets
