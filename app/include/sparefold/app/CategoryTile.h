#pragma once

#include <optional>
#include <string>

#include "sparefold/platform/DrawHandles.h"
#include "sparefold/presentation/art/ReceiptPicture.h"

namespace sparefold::app {

// A category as the window shows it: the receipt tile the widget faces draw for it and the name people
// read beside it. The tile's paper colours are fixed, so it reads the same on a light and a dark page.
struct CategoryTile {
  // The tile's side in the window's units.
  static constexpr int size = 32;

  std::optional<std::string> categoryKey;  // none for a Diff without a category

  [[nodiscard]] presentation::ReceiptPicture picture() const;

  // "Coffee" for "coffee" (the categories with art in the user's language); a key of the user's own keeps
  // its spelling but for a capital first letter; "Uncategorised" for none.
  [[nodiscard]] std::string displayName() const;

  // The tile drawn at `scale` device pixels a unit: a premultiplied ARGB image of size × scale pixels
  // a side, transparent outside its rounded square.
  [[nodiscard]] platform::CairoSurfaceHandle pixels(int scale) const;

  friend bool operator==(const CategoryTile&, const CategoryTile&) = default;
};

}  // namespace sparefold::app
