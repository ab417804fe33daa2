/*
 * Turns the text size preference, the system's size and an optional cap into the one size a face
 * is drawn at.
 */
#include "sparefold/widgets/views/faces/ExplicitTextSize.h"

#include <algorithm>

namespace sparefold::widgets {

std::optional<presentation::DynamicTypeSize> dynamicTypeSizeOverride(documents::TextSizePreference preference,
                                                                     presentation::DynamicTypeSize system) {
  switch (preference) {
    case documents::TextSizePreference::smaller: return presentation::DynamicTypeSize::small;
    case documents::TextSizePreference::standard: return std::nullopt;
    // The larger settings act as floors: a system already at accessibility3 stays there instead of
    // dropping to xxLarge. Only `smaller` ignores the system's size.
    case documents::TextSizePreference::larger: return std::max(system, presentation::DynamicTypeSize::xxLarge);
    case documents::TextSizePreference::largest: return std::max(system, presentation::DynamicTypeSize::accessibility3);
  }
  return std::nullopt;
}

presentation::DynamicTypeSize ExplicitTextSize::size(std::optional<presentation::DynamicTypeSize> cap) const {
  presentation::DynamicTypeSize chosen = dynamicTypeSizeOverride(preference, system).value_or(system);
  // The cap comes last, so it also limits a size the user chose explicitly.
  return cap ? std::min(chosen, *cap) : chosen;
}

}  // namespace sparefold::widgets
