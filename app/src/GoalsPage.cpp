#include "sparefold/app/GoalsPage.h"

#include <adwaita.h>

#include <string>

namespace sparefold::app {
namespace {

GtkWidget* labelled(GtkWidget* widget, const std::string& name) {
  gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_LABEL, name.c_str(), -1);
  return widget;
}

// A row names itself whole: without this its title, which labels it too, is read out twice.
GtkWidget* labelledRow(GtkWidget* row, const std::string& name) {
  gtk_accessible_reset_relation(GTK_ACCESSIBLE(row), GTK_ACCESSIBLE_RELATION_LABELLED_BY);
  return labelled(row, name);
}

// How far along the goal is: its bar, and the percentage beside it as the widgets state it.
GtkWidget* progressOf(const GoalsModel::Line& line) {
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  GtkWidget* bar = gtk_progress_bar_new();
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(bar), line.fraction);
  gtk_widget_set_size_request(bar, 96, -1);
  gtk_widget_set_valign(bar, GTK_ALIGN_CENTER);
  gtk_box_append(GTK_BOX(box), labelled(bar, line.name + " progress"));
  GtkWidget* percent = gtk_label_new(line.percent.c_str());
  gtk_widget_add_css_class(percent, "numeric");
  gtk_label_set_width_chars(GTK_LABEL(percent), 4);
  gtk_label_set_xalign(GTK_LABEL(percent), 1);
  gtk_box_append(GTK_BOX(box), percent);
  return box;
}

GtkWidget* rowOf(const GoalsModel::Line& line) {
  GtkWidget* row = adw_action_row_new();
  adw_preferences_row_set_title(ADW_PREFERENCES_ROW(row), line.name.c_str());
  // A goal's name is the user's own text, never markup.
  adw_preferences_row_set_use_markup(ADW_PREFERENCES_ROW(row), false);
  const std::string held = line.kept + " of " + line.target;
  adw_action_row_set_subtitle(ADW_ACTION_ROW(row), held.c_str());
  adw_action_row_add_suffix(ADW_ACTION_ROW(row), progressOf(line));
  return labelledRow(row, line.name + ", " + held + ", " + line.percent);
}

}  // namespace

GtkWidget* GoalsPage::of(const GoalsModel& model) {
  GtkWidget* group = adw_preferences_group_new();
  adw_preferences_group_set_title(ADW_PREFERENCES_GROUP(group), "Saving for");
  if (model.goals.empty()) {
    adw_preferences_group_set_description(ADW_PREFERENCES_GROUP(group), "No goal is being saved for");
  }
  for (const GoalsModel::Line& line : model.goals) adw_preferences_group_add(ADW_PREFERENCES_GROUP(group), rowOf(line));
  GtkWidget* clamp = adw_clamp_new();
  gtk_widget_set_margin_top(group, 24);
  gtk_widget_set_margin_bottom(group, 24);
  gtk_widget_set_margin_start(group, 12);
  gtk_widget_set_margin_end(group, 12);
  adw_clamp_set_child(ADW_CLAMP(clamp), group);
  GtkWidget* scrolled = gtk_scrolled_window_new();
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled), clamp);
  return labelled(scrolled, "Goals");
}

}  // namespace sparefold::app
