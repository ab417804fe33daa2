#pragma once

#include <gtk/gtk.h>

#include <string>

namespace sparefold::app {

// The Undo the pages show beside what a change touches: it takes back the ledger's last change,
// whatever made it, through the window's action, which knows whether there is one.
struct UndoButton {
  // Named `name` for a screen reader, so that two on the same window can be told apart.
  static GtkWidget* make(const std::string& name);
};

}  // namespace sparefold::app
