#pragma once

#include <cairo.h>

#include <vector>

#include "sparefold/presentation/art/ReceiptPicture.h"

namespace sparefold::presentation {

// A row of picture tiles, each a size × size rounded square in the picture's colour with the picture
// inset in it, centred in its frame.
struct ReceiptTileRow {
  std::vector<ReceiptPicture> pictures;
  double size = 26;

  [[nodiscard]] double spacing() const { return 0.18 * size; }
  [[nodiscard]] double padding() const { return 0.16 * size; }
  [[nodiscard]] double cornerRadius() const { return 0.25 * size; }
  // The row's own width: the tiles and the gaps between them.
  [[nodiscard]] double width() const;

  // Draws the row centred in the frame (0, 0, frameWidth, frameHeight).
  void draw(cairo_t* cr, double frameWidth, double frameHeight) const;
};

}  // namespace sparefold::presentation
