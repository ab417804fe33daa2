#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace sparefold::testing {

// A picture's pixels as cairo keeps them: premultiplied ARGB, one 32-bit value a pixel, row by row.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  [[nodiscard]] std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

[[nodiscard]] Image imageOf(cairo_surface_t* surface);
[[nodiscard]] std::optional<Image> loadPng(const std::filesystem::path& path);

// How far apart two pictures are, tolerant of sub-pixel drift in antialiased edges: each pixel of
// one is matched against the pixels within `radius` of the same place in the other, taking the
// closest (the smallest of the largest channel differences), and counted when even that one differs
// by more than `tolerance` in a channel. Both directions are counted, so a shape that exists in only
// one picture is found either way. With tolerance 64 and radius 1 a quarter-pixel shift of a whole
// face passes while a progress bar one percent longer does not.
struct ImageDifference {
  bool sameSize = false;
  std::int64_t pixelsOver = 0;

  [[nodiscard]] bool same() const { return sameSize && pixelsOver == 0; }
};

[[nodiscard]] ImageDifference compareImages(const Image& expected, const Image& actual, int tolerance = 64,
                                            int radius = 1);

}  // namespace sparefold::testing
