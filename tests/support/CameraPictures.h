#pragma once

// Pictures as cameras leave them, for the tests of goal photos: the EXIF block a camera held upright
// writes, and reading a drawn pixel back.

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>

namespace sparefold::testing {

// `jpeg` with the EXIF orientation 6 ("turn 90° clockwise to show") that a camera held upright writes.
inline std::string withExifOrientationSix(std::string jpeg) {
  constexpr std::array<unsigned char, 36> app1{
      0xFF, 0xE1, 0x00, 0x22, 'E',  'x',  'i',  'f',  0,    0,                 // marker, length 34, "Exif"
      'M',  'M',  0x00, 0x2A, 0x00, 0x00, 0x00, 0x08,                          // big-endian TIFF, first IFD at 8
      0x00, 0x01,                                                              // one entry
      0x01, 0x12, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x06, 0x00, 0x00,  // Orientation = 6
      0x00, 0x00, 0x00, 0x00};                                                 // no next IFD
  jpeg.insert(2, reinterpret_cast<const char*>(app1.data()), app1.size());
  return jpeg;
}

// The red, green and blue of one pixel of an ARGB32 image surface, once drawing on it has finished.
inline std::array<std::uint8_t, 3> rgbAt(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
  return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)};
}

}  // namespace sparefold::testing
