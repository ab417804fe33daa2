#pragma once

#include <gtk/gtk.h>

#include "sparefold/app/CategoryTile.h"

namespace sparefold::app {

// A category's tile on the screen: its picture drawn into a texture of as many pixels as the widget's
// scale gives it, and drawn again when that scale changes (a window moved to a denser screen). Hidden
// from assistive technologies: the category's name is said beside it.
struct CategoryTileImage {
  // A floating reference, as GTK's constructors give.
  [[nodiscard]] static GtkWidget* of(const CategoryTile& tile);
};

}  // namespace sparefold::app
