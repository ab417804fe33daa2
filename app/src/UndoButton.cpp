/*
 * Builds a flat Undo button with no click handler of its own: a click activates "win.undo", so the
 * button responds only inside a window that provides that action.
 */
#include "sparefold/app/UndoButton.h"

#include "sparefold/app/AccessibleName.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {

GtkWidget* UndoButton::make(const std::string& name) {
  GtkWidget* button = gtk_button_new_with_label(translation::tr("Undo"));
  gtk_widget_add_css_class(button, "flat");
  gtk_widget_set_valign(button, GTK_ALIGN_CENTER);
  gtk_actionable_set_action_name(GTK_ACTIONABLE(button), "win.undo");
  gtk_widget_set_tooltip_text(button, translation::tr("Undo the last change of the ledger"));
  return AccessibleName::of(button, name);
}

}  // namespace sparefold::app
