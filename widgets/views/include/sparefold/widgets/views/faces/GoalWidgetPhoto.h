#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "sparefold/platform/DrawHandles.h"

namespace sparefold::widgets {

// Goal photos as the widgets show them: read afresh from the goal photos' folder in the desktop
// application's folder each time a face is drawn, nothing cached.
struct GoalWidgetPhoto {
  // The photo a goal refers to, its longer side at most `maxPixel` pixels and upright; none when the
  // reference is absent or empty, names no file there, or the file is no picture that can be read.
  // Only the reference's last path component counts, so no reference reads outside that folder. An
  // empty application folder has no photos (rather than the working folder's).
  [[nodiscard]] static std::optional<platform::CairoSurfaceHandle> image(
      const std::optional<std::string>& photoRef, int maxPixel, const std::filesystem::path& applicationFolder);
};

}  // namespace sparefold::widgets
