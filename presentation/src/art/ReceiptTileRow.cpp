/*
 * Draws a row of square tiles centred in the frame, each filled with its picture's background and
 * then the picture inset by the padding. The x position advances in frame coordinates from one
 * tile to the next.
 */
#include "sparefold/presentation/art/ReceiptTileRow.h"

#include "sparefold/platform/CairoSavedState.h"
#include "sparefold/platform/RoundedShapes.h"
#include "sparefold/presentation/art/ReceiptPictureArt.h"

namespace sparefold::presentation {

double ReceiptTileRow::width() const {
  // Without this, an empty row would come out at minus one spacing.
  if (pictures.empty()) return 0;
  auto count = static_cast<double>(pictures.size());
  return count * size + (count - 1) * spacing();
}

void ReceiptTileRow::draw(cairo_t* cr, double frameWidth, double frameHeight) const {
  double x = (frameWidth - width()) / 2;
  double y = (frameHeight - size) / 2;
  for (ReceiptPicture picture : pictures) {
    {
      // Undoes the translation below at the end of the block, so the next tile's x still counts
      // from the frame's edge.
      platform::CairoSavedState tileState(cr);
      cairo_new_path(cr);
      platform::appendContinuousRoundedRectangle(cr, {x, y, size, size}, cornerRadius());
      ReceiptPictures::tile(picture).setSource(cr);
      cairo_fill(cr);
      cairo_translate(cr, x + padding(), y + padding());
      ReceiptPictureArt{picture}.draw(cr, size - 2 * padding(), size - 2 * padding());
    }
    x += size + spacing();
  }
}

}  // namespace sparefold::presentation
