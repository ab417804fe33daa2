/*
 * Counts the pixels in which two pictures differ, forgiving small colour differences and small
 * shifts. A cairo surface, drawn or loaded from a PNG, is first copied into an Image of 32-bit
 * pixels. Each pixel then looks for its closest match near the same place in the other picture and
 * counts when even that one is over the tolerance.
 */
#include "tests/support/ImageComparison.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "sparefold/platform/DrawHandles.h"

namespace sparefold::testing {
namespace {

// The largest difference decides, not the sum: 0xFF102030 against 0xFF10203A differs by 10, 0, 0
// and 0, which gives 10.
int largestChannelDifference(std::uint32_t left, std::uint32_t right) {
  int largest = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int difference = std::abs(static_cast<int>((left >> shift) & 0xFF) - static_cast<int>((right >> shift) & 0xFF));
    largest = std::max(largest, difference);
  }
  return largest;
}

// The square around (x, y) is clipped to the picture: radius 1 covers 9 pixels inside but 4 at a
// corner of a larger picture.
int closestInNeighbourhood(std::uint32_t pixel, const Image& other, int x, int y, int radius) {
  int closest = std::numeric_limits<int>::max();
  for (int ny = std::max(0, y - radius); ny <= std::min(other.height - 1, y + radius); ++ny) {
    for (int nx = std::max(0, x - radius); nx <= std::min(other.width - 1, x + radius); ++nx) {
      closest = std::min(closest, largestChannelDifference(pixel, other.at(nx, ny)));
    }
  }
  return closest;
}

std::int64_t pixelsOver(const Image& from, const Image& to, int tolerance, int radius) {
  std::int64_t count = 0;
  for (int y = 0; y < from.height; ++y) {
    for (int x = 0; x < from.width; ++x) {
      if (closestInNeighbourhood(from.at(x, y), to, x, y, radius) > tolerance) ++count;
    }
  }
  return count;
}

}  // namespace

Image imageOf(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  Image image{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), {}};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  cairo_format_t format = cairo_image_surface_get_format(surface);
  image.pixels.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    // Rows lie stride bytes apart, which can exceed the width of the pixels, so the offset is
    // taken in bytes before the cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      // An opaque format leaves the alpha byte undefined.
      image.pixels.push_back(format == CAIRO_FORMAT_RGB24 ? (row[x] | 0xFF000000u) : row[x]);
    }
  }
  return image;
}

std::optional<Image> loadPng(const std::filesystem::path& path) {
  platform::CairoSurfaceHandle surface(cairo_image_surface_create_from_png(path.c_str()));
  // On failure cairo returns a surface in an error state rather than null, so the status has to be
  // asked.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_image_surface_get_data(surface.get()) == nullptr) {
    return std::nullopt;
  }
  return imageOf(surface.get());
}

ImageDifference compareImages(const Image& expected, const Image& actual, int tolerance, int radius) {
  if (expected.width != actual.width || expected.height != actual.height) return {};
  // One direction would miss things: seen from a blank picture, each pixel beside a lone dot in
  // the other still finds background nearby.
  return {true, pixelsOver(expected, actual, tolerance, radius) + pixelsOver(actual, expected, tolerance, radius)};
}

}  // namespace sparefold::testing
