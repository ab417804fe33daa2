/*
 * Fixes the box a face is drawn in: 364 by 170 for medium, otherwise 170 square.
 */
#include "sparefold/widgets/views/faces/FaceEnvironment.h"

namespace sparefold::widgets {

platform::Box FaceEnvironment::bounds(WidgetFamily family) {
  constexpr double height = 170;
  return {0, 0, family == WidgetFamily::medium ? 364.0 : 170.0, height};
}

}  // namespace sparefold::widgets
