/*
 * Shrinks the starting size of a large text as its count of visible characters grows, leaving out
 * the invisible marks that merely steer text direction.
 */
#include "sparefold/widgets/views/faces/WidgetFit.h"

#include <unicode/utf8.h>

#include <algorithm>

namespace sparefold::widgets {
namespace {

bool isDirectionMark(UChar32 scalar) {
  return scalar == 0x2066 || scalar == 0x2069 || scalar == 0x200E || scalar == 0x200F;
}

// Unicode scalars other than direction marks; a malformed byte counts as one.
std::int64_t visibleScalars(std::string_view text) {
  std::int64_t count = 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  auto length = static_cast<int32_t>(text.size());
  for (int32_t offset = 0; offset < length;) {
    UChar32 scalar;
    // U8_NEXT moves offset forward itself, which is why the loop has no increment.
    U8_NEXT(bytes, offset, length, scalar);
    if (!isDirectionMark(scalar)) ++count;
  }
  return count;
}

}  // namespace

double WidgetFit::heroBase(std::string_view text, double base, std::int64_t fullSizeCharacters) {
  std::int64_t count = visibleScalars(text);
  if (count <= fullSizeCharacters) return base;
  // With base 32 and 7 characters at full size, 10 characters give 22.4; 14 would give 16 but stop
  // at the floor of 17.6.
  return std::max(0.55 * base, static_cast<double>(fullSizeCharacters) * base / static_cast<double>(count));
}

}  // namespace sparefold::widgets
