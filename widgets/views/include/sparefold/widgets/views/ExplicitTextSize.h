#pragma once

#include <optional>

#include "sparefold/widgets/state/TextSizePreference.h"
#include "sparefold/widgets/views/DynamicTypeSize.h"

namespace sparefold {

// The text size the user chose for the widgets, over the system's: "smaller" fixes it at small,
// "larger" and "largest" raise it to at least xxLarge and accessibility-3, "standard" keeps the
// system's (nothing to override).
[[nodiscard]] std::optional<DynamicTypeSize> dynamicTypeSizeOverride(TextSizePreference preference,
                                                                     DynamicTypeSize system);

// What a widget face draws at: the user's choice applied to the system's size, then the face's own
// cap, if it has one, so that the cap wins.
struct ExplicitTextSize {
  TextSizePreference preference = TextSizePreference::standard;
  DynamicTypeSize system = DynamicTypeSize::large;

  [[nodiscard]] DynamicTypeSize size(std::optional<DynamicTypeSize> cap = std::nullopt) const;
};

}  // namespace sparefold
