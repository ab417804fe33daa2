#pragma once

#include <optional>

#include "sparefold/documents/preferences/TextSizePreference.h"
#include "sparefold/presentation/style/DynamicTypeSize.h"

namespace sparefold::widgets {

// The text size the user chose for the widgets, over the system's: "smaller" fixes it at small,
// "larger" and "largest" raise it to at least xxLarge and accessibility-3, "standard" keeps the
// system's (nothing to override).
[[nodiscard]] std::optional<presentation::DynamicTypeSize> dynamicTypeSizeOverride(
    documents::TextSizePreference preference, presentation::DynamicTypeSize system);

// What a widget face draws at: the user's choice applied to the system's size, then the face's own
// cap, if it has one, so that the cap wins.
struct ExplicitTextSize {
  documents::TextSizePreference preference = documents::TextSizePreference::standard;
  presentation::DynamicTypeSize system = presentation::DynamicTypeSize::large;

  [[nodiscard]] presentation::DynamicTypeSize size(
      std::optional<presentation::DynamicTypeSize> cap = std::nullopt) const;
};

}  // namespace sparefold::widgets
