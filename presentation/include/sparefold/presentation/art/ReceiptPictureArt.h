#pragma once

#include <cairo.h>

#include "sparefold/presentation/art/ReceiptPicture.h"

namespace sparefold::presentation {

// One receipt picture: its layers scaled from the 48 × 48 grid to the shorter side of the frame,
// about the frame's top-left corner (a frame that is not square keeps the picture in its top-left).
struct ReceiptPictureArt {
  ReceiptPicture kind = ReceiptPicture::other;

  // Draws into the frame (0, 0, width, height) of the context's user space.
  void draw(cairo_t* cr, double width, double height) const;
};

}  // namespace sparefold::presentation
