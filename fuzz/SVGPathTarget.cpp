// Path data, as the receipt pictures carry it, from any text: reading ends, the path read from the
// text is the path read from its tokens, every point it holds is a finite number, and cairo takes it.
#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/platform/DrawHandles.h"
#include "sparefold/presentation/art/SVGPath.h"
#include "sparefold/presentation/art/VectorPath.h"

using sparefold::fuzz::check;
using sparefold::presentation::SVGPath;
using sparefold::presentation::VectorPath;

namespace {

bool allFinite(const VectorPath& path) {
  for (const VectorPath::Element& element : path.elements()) {
    for (const sparefold::presentation::Point& point : element.points) {
      if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  VectorPath path = SVGPath::path(text);
  check(path.elements() == SVGPath::path(SVGPath::tokenize(text)).elements(), "text and tokens give one path");
  check(allFinite(path), "every point of a path is finite");

  sparefold::platform::CairoSurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4));
  sparefold::platform::CairoHandle context(cairo_create(surface.get()));
  path.append(context.get(), 2);
  cairo_fill(context.get());
  check(cairo_status(context.get()) == CAIRO_STATUS_SUCCESS, "cairo draws every path");
  return 0;
}
