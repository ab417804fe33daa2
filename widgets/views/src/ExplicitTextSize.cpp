/*
 * Turns the text size preference and the system's size into the size a face uses, with an optional
 * cap applied last.
 */
#include "sparefold/widgets/views/ExplicitTextSize.h"

#include <algorithm>

namespace sparefold {

std::optional<DynamicTypeSize> dynamicTypeSizeOverride(TextSizePreference preference, DynamicTypeSize system) {
  switch (preference) {
    case TextSizePreference::smaller:
      return DynamicTypeSize::small;
    case TextSizePreference::standard:
      return std::nullopt;
    case TextSizePreference::larger:
      // A floor, not a fixed size: a system size already above xxLarge is kept. This relies on the
      // enumerators running from smallest to largest.
      return std::max(system, DynamicTypeSize::xxLarge);
    case TextSizePreference::largest:
      return std::max(system, DynamicTypeSize::accessibility3);
  }
  return std::nullopt;
}

DynamicTypeSize ExplicitTextSize::size(std::optional<DynamicTypeSize> cap) const {
  // No override means the system's size. With `largest` and a cap of xxLarge, the result is
  // xxLarge.
  DynamicTypeSize chosen = dynamicTypeSizeOverride(preference, system).value_or(system);
  return cap ? std::min(chosen, *cap) : chosen;
}

}  // namespace sparefold
