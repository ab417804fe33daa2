#include "sparefold/app/ThisWeekPage.h"

#include <adwaita.h>

#include <string>

#include "sparefold/app/AccessibleName.h"
#include "sparefold/app/CategoryTileImage.h"
#include "sparefold/app/UndoButton.h"
#include "sparefold/platform/Handles.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

using translation::tr;
using translation::trf;

GtkWidget* styledLabel(const std::string& text, const char* styleClass) {
  GtkWidget* label = gtk_label_new(text.c_str());
  gtk_widget_add_css_class(label, styleClass);
  return label;
}

GtkWidget* rowOf(const ThisWeekModel::Row& row) {
  GtkWidget* actionRow = adw_action_row_new();
  adw_preferences_row_set_title(ADW_PREFERENCES_ROW(actionRow), row.title.c_str());
  // Labels and notes are the user's own text, never markup.
  adw_preferences_row_set_use_markup(ADW_PREFERENCES_ROW(actionRow), false);
  if (!row.subtitle.empty()) adw_action_row_set_subtitle(ADW_ACTION_ROW(actionRow), row.subtitle.c_str());
  GtkWidget* amount = styledLabel(row.amount, "numeric");
  adw_action_row_add_suffix(ADW_ACTION_ROW(actionRow), amount);
  return AccessibleName::ofRow(actionRow, row.title + ", " + row.amount);
}

// A category's row leads with its receipt tile.
GtkWidget* rowOf(const ThisWeekModel::CategoryRow& category) {
  GtkWidget* actionRow = rowOf({.title = category.tile.displayName(), .amount = category.amount});
  adw_action_row_add_prefix(ADW_ACTION_ROW(actionRow), CategoryTileImage::of(category.tile));
  return actionRow;
}

// A titled list of rows, or the sentence saying it is empty.
template <typename Row>
GtkWidget* groupOf(const char* title, const std::vector<Row>& rows, const char* whenEmpty) {
  GtkWidget* group = adw_preferences_group_new();
  adw_preferences_group_set_title(ADW_PREFERENCES_GROUP(group), title);
  if (rows.empty()) adw_preferences_group_set_description(ADW_PREFERENCES_GROUP(group), whenEmpty);
  for (const Row& row : rows) adw_preferences_group_add(ADW_PREFERENCES_GROUP(group), rowOf(row));
  return group;
}

GtkWidget* heading(const ThisWeekModel& model) {
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  // The total alone needs a name: an amount read out by itself would not say what it counts.
  gtk_box_append(GTK_BOX(box), AccessibleName::of(styledLabel(model.total, "title-1"), tr("Kept this week")));
  gtk_box_append(GTK_BOX(box), styledLabel(model.count, "heading"));
  gtk_box_append(GTK_BOX(box), styledLabel(model.days, "dim-label"));
  return box;
}

}  // namespace

GtkWidget* ThisWeekPage::of(const ThisWeekModel& model) {
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 24);
  gtk_widget_set_margin_top(column, 24);
  gtk_widget_set_margin_bottom(column, 24);
  gtk_widget_set_margin_start(column, 12);
  gtk_widget_set_margin_end(column, 12);
  gtk_box_append(GTK_BOX(column), heading(model));
  gtk_box_append(GTK_BOX(column), groupOf(tr("Categories"), model.categories, tr("No Diffs this week yet")));
  GtkWidget* newest = groupOf(tr("Newest Diffs"), model.newestDiffs, tr("No Diffs logged yet"));
  adw_preferences_group_set_header_suffix(ADW_PREFERENCES_GROUP(newest), UndoButton::make(tr("Undo the last change")));
  gtk_box_append(GTK_BOX(column), newest);
  gtk_box_append(GTK_BOX(column), groupOf(tr("Check-ins"), model.checkIns, tr("No check-in scheduled")));
  GtkWidget* clamp = adw_clamp_new();
  adw_clamp_set_child(ADW_CLAMP(clamp), column);
  GtkWidget* scrolled = gtk_scrolled_window_new();
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled), clamp);
  return AccessibleName::of(scrolled, tr("This Week"));
}

GtkWidget* ThisWeekPage::unreadable(std::string_view reason) {
  GtkWidget* page = adw_status_page_new();
  adw_status_page_set_icon_name(ADW_STATUS_PAGE(page), "dialog-warning-symbolic");
  adw_status_page_set_title(ADW_STATUS_PAGE(page), tr("Sparefold can't read your ledger"));
  // The description is markup, and the reason names files and values as they are.
  // TRANSLATORS: {} is why the ledger does not read (a file and what is wrong in it).
  const std::string text =
      trf("{}\n\nNothing was changed. The window shows the ledger again as soon as it reads whole.", {reason});
  platform::GTextHandle description(g_markup_escape_text(text.c_str(), -1));
  adw_status_page_set_description(ADW_STATUS_PAGE(page), description.get());
  return AccessibleName::of(page, tr("Sparefold can't read your ledger"));
}

}  // namespace sparefold::app
