#pragma once

#include <cairo.h>

#include <string_view>

#include "sparefold/presentation/links/FixedLinks.h"
#include "sparefold/translation/Text.h"
#include "sparefold/widgets/views/faces/FaceEnvironment.h"
#include "sparefold/widgets/views/providers/LogADiffEntry.h"

namespace sparefold::widgets {

// The Log a Diff launcher (small only): its title, the six receipt pictures and a button, the whole
// face a link to the application's Log a Diff screen.
struct LogADiffWidgetView {
  // The English title, shown in the user's language.
  static constexpr const char* title = translation::translatable("Log a Diff");
  static constexpr std::string_view link = FixedLinks::log;

  LogADiffEntry entry;

  // A title longer than 12 characters is set smaller, in the label and in the button.
  [[nodiscard]] static bool isLong(std::string_view localisedTitle);

  // Draws the face over the small widget's bounds.
  void draw(cairo_t* cr, const FaceEnvironment& environment) const;
  // The same with a title of another length, as a translation would make it.
  static void draw(cairo_t* cr, const FaceEnvironment& environment, std::string_view localisedTitle);
};

}  // namespace sparefold::widgets
