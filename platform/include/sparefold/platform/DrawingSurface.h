#pragma once

#include <cairo.h>

#include <expected>
#include <filesystem>
#include <memory>
#include <string>

#include "sparefold/platform/DrawHandles.h"

namespace sparefold::platform {

enum class PictureFormat { png, svg };

// A canvas measured in points for one picture. A PNG has `scale` pixels per point (its pixel size
// rounded up); an SVG is `scale` times the size in CSS pixels, so a host shows both at the same size.
// Callers draw in points through `context()`, then take the encoded picture or write it to a file.
class DrawingSurface {
 public:
  DrawingSurface(PictureFormat format, double width, double height, double scale);

  [[nodiscard]] cairo_t* context() const { return context_.get(); }
  [[nodiscard]] cairo_surface_t* surface() const { return surface_.get(); }
  [[nodiscard]] PictureFormat format() const { return format_; }

  // The finished picture's bytes. The drawing ends here: nothing drawn afterwards is kept.
  [[nodiscard]] std::expected<std::string, std::string> encoded();

  // Writes the picture beside `path` under a temporary name and renames it onto `path`, so a host
  // watching the file never reads half a picture. The error names what failed.
  [[nodiscard]] std::expected<void, std::string> writeTo(const std::filesystem::path& path);

 private:
  PictureFormat format_;
  std::unique_ptr<std::string> svgText_;  // where cairo streams an SVG; stable while the surface lives
  CairoSurfaceHandle surface_;
  CairoHandle context_;
};

// Replaces `path` by `bytes` through a temporary file in the same folder and a rename.
[[nodiscard]] std::expected<void, std::string> replaceFileAtomically(const std::filesystem::path& path,
                                                                     const std::string& bytes);

}  // namespace sparefold::platform
