/*
 * Gives a widget the name a screen reader speaks and hands the same widget back, so a call can be
 * nested where widgets are built.
 */
#include "sparefold/app/AccessibleName.h"

namespace sparefold::app {

GtkWidget* AccessibleName::of(GtkWidget* widget, const std::string& name) {
  gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_LABEL, name.c_str(), -1);
  return widget;
}

GtkWidget* AccessibleName::ofRow(GtkWidget* row, const std::string& name) {
  // A labelled-by relation wins over the label property in GTK's naming, so it has to go before
  // the new name can be heard.
  gtk_accessible_reset_relation(GTK_ACCESSIBLE(row), GTK_ACCESSIBLE_RELATION_LABELLED_BY);
  return of(row, name);
}

}  // namespace sparefold::app
