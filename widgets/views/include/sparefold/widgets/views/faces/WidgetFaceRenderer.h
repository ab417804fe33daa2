#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "sparefold/platform/DrawingSurface.h"
#include "sparefold/widgets/views/faces/FaceRequest.h"

namespace sparefold::widgets {

// Draws the face of a widget entry into a picture, the way a desktop image widget shows it.
struct WidgetFaceRenderer {
  // The largest scale drawn: a picture of a medium face at this scale is 2 912 × 1 360 pixels.
  static constexpr double maximumScale = 8;

  // Draws the request's face to its file, written whole under a temporary name and then renamed, so
  // a host reading the file never sees half a picture. The error says what was wrong with the request
  // or what failed in writing; the file is then left as it was.
  [[nodiscard]] static std::expected<void, std::string> render(const FaceRequest& request);

  // The face drawn on a surface of the given format, not yet written anywhere.
  [[nodiscard]] static std::expected<platform::DrawingSurface, std::string> draw(const FaceRequest& request,
                                                                                 platform::PictureFormat format);

  // PNG for ".png", SVG for ".svg" (in any letter case); anything else is an error.
  [[nodiscard]] static std::expected<platform::PictureFormat, std::string> formatFor(
      const std::filesystem::path& output);
};

}  // namespace sparefold::widgets
