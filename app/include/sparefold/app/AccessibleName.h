#pragma once

#include <gtk/gtk.h>

#include <string>

namespace sparefold::app {

// What a screen reader says for a control: the pages name every control that shows no text of its
// own, and rows whole.
struct AccessibleName {
  // Gives `widget` the name `name`, and returns it for building on.
  static GtkWidget* of(GtkWidget* widget, const std::string& name);
  // A row names itself whole: without this its title, which labels it too, is read out twice.
  static GtkWidget* ofRow(GtkWidget* row, const std::string& name);
};

}  // namespace sparefold::app
