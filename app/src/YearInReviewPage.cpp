/*
 * Builds a modal window that shows a finished year model as a scrolled column: title, total,
 * count, chart and facts. Control runs from open to review, which assembles the widgets that
 * chartOf and facts make. Texts are handed to the widgets while these are built, but the chart is
 * painted later, whenever GTK asks, so its data is copied and lives with the drawing area. No
 * pointer to the window is kept here, as GTK holds a toplevel until it is closed.
 */
#include "sparefold/app/YearInReviewPage.h"

#include <adwaita.h>

#include <algorithm>
#include <memory>
#include <string>

#include "sparefold/app/AccessibleName.h"
#include "sparefold/host/reports/WeeklyChartPicture.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

using translation::tr;
using translation::trf;

// What the window draws its chart from, kept as long as the drawing is.
struct Drawn {
  host::WeeklyChart chart;
  presentation::MoneyFormatter money;
};

GtkWidget* styledLabel(const std::string& text, const char* styleClass) {
  GtkWidget* label = gtk_label_new(text.c_str());
  gtk_widget_add_css_class(label, styleClass);
  gtk_label_set_wrap(GTK_LABEL(label), true);
  gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_CENTER);
  return label;
}

// An empty value or subtitle is left out both on screen and in the accessible name. A title
// "Biggest Diff" with value "$12" and subtitle "Coffee" is named "Biggest Diff, $12, Coffee".
GtkWidget* fact(const std::string& title, const std::string& value = {}, const std::string& subtitle = {}) {
  GtkWidget* row = adw_action_row_new();
  adw_preferences_row_set_title(ADW_PREFERENCES_ROW(row), title.c_str());
  // Turned off before the subtitle is set, because a subtitle can carry a Diff's own title, where
  // & or < would otherwise be read as markup.
  adw_preferences_row_set_use_markup(ADW_PREFERENCES_ROW(row), false);
  if (!subtitle.empty()) adw_action_row_set_subtitle(ADW_ACTION_ROW(row), subtitle.c_str());
  if (!value.empty()) {
    GtkWidget* shown = styledLabel(value, "numeric");
    gtk_widget_add_css_class(shown, "heading");
    adw_action_row_add_suffix(ADW_ACTION_ROW(row), shown);
  }
  // A labelled-by relation takes precedence over a plain label in accessible naming, so it is
  // cleared before the row gets its fuller name.
  gtk_accessible_reset_relation(GTK_ACCESSIBLE(row), GTK_ACCESSIBLE_RELATION_LABELLED_BY);
  return AccessibleName::of(row,
                            title + (value.empty() ? "" : ", " + value) + (subtitle.empty() ? "" : ", " + subtitle));
}

GtkWidget* facts(const YearInReviewModel& year) {
  GtkWidget* group = adw_preferences_group_new();
  // Without a biggest Diff the goals row stands alone in the group.
  if (year.biggest) {
    adw_preferences_group_add(ADW_PREFERENCES_GROUP(group), fact(tr("Biggest Diff"), year.biggest->amount,
                                                                 year.biggest->title + " · " + year.biggest->day));
  }
  adw_preferences_group_add(ADW_PREFERENCES_GROUP(group), fact(year.goalsReached));
  return group;
}

void drawChart(GtkDrawingArea*, cairo_t* cr, int width, int height, gpointer data) {
  const auto* drawn = static_cast<const Drawn*>(data);
  // The smaller ratio fits the whole chart without distortion. A chart of 400 by 200 in an area of
  // 1200 by 400 would get the scale min(3, 2) = 2, and its 800 wide drawing would start at (1200 -
  // 800) / 2 = 200.
  const double scale = std::min(width / host::WeeklyChart::width, height / host::WeeklyChart::height);
  // Moved before scaling, so that the offset counts in the area's own units; in the other order it
  // would be scaled too.
  cairo_translate(cr, (width - host::WeeklyChart::width * scale) / 2, (height - host::WeeklyChart::height * scale) / 2);
  cairo_scale(cr, scale, scale);
  host::WeeklyChartPicture::draw(drawn->chart, cr, drawn->money);
}

GtkWidget* chartOf(const YearInReviewModel& year, const presentation::MoneyFormatter& money) {
  GtkWidget* area = gtk_drawing_area_new();
  gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(area), 240);
  // The area owns this copy and the callback deletes it when the area lets go of it. Redraws
  // happen after open has returned, when the caller's model and formatter may be gone.
  gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(area), drawChart, new Drawn{.chart = year.chart, .money = money},
                                 [](gpointer data) { delete static_cast<Drawn*>(data); });
  gtk_widget_add_css_class(area, "card");
  // Clips the drawing to the rounded corners of the card.
  gtk_widget_set_overflow(area, GTK_OVERFLOW_HIDDEN);
  // TRANSLATORS: the chart's name for a screen reader; {} is the year (2026).
  return AccessibleName::of(area, year.chart.bars().empty()
                                      ? std::string(tr("No Diffs this year"))
                                      : trf("Kept per week in {} as bars", {std::to_string(year.year)}));
}

GtkWidget* review(const YearInReviewModel& year, const presentation::MoneyFormatter& money) {
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 18);
  gtk_widget_set_margin_top(column, 30);
  gtk_widget_set_margin_bottom(column, 24);
  gtk_widget_set_margin_start(column, 18);
  gtk_widget_set_margin_end(column, 18);
  gtk_box_append(GTK_BOX(column), styledLabel(year.title, "dim-label"));
  // The money kept stands alone in large type: it needs a name that says what it counts.
  gtk_box_append(GTK_BOX(column),
                 AccessibleName::of(styledLabel(year.kept, "title-1"),
                                    // TRANSLATORS: the year's total's name for a screen reader; {} is the year.
                                    trf("Kept in {}", {std::to_string(year.year)})));
  gtk_box_append(GTK_BOX(column), styledLabel(
                                      // TRANSLATORS: under the year's total; {} is its Diffs counted (12 Diffs).
                                      trf("kept in {}", {year.count}), "title-4"));
  gtk_box_append(GTK_BOX(column), chartOf(year, money));
  gtk_box_append(GTK_BOX(column), facts(year));
  GtkWidget* clamp = adw_clamp_new();
  adw_clamp_set_child(ADW_CLAMP(clamp), column);
  GtkWidget* scrolled = gtk_scrolled_window_new();
  // Only the height scrolls; without a horizontal scrollbar the labels have to wrap within the
  // window's width.
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled), clamp);
  gtk_widget_set_vexpand(scrolled, true);
  return scrolled;
}

}  // namespace

void YearInReviewPage::open(GtkWindow* parent, const YearInReviewModel& year,
                            const presentation::MoneyFormatter& money) {
  GtkWindow* window = GTK_WINDOW(adw_window_new());
  gtk_window_set_title(window, year.title.c_str());
  gtk_window_set_transient_for(window, parent);
  gtk_window_set_modal(window, true);
  gtk_window_set_destroy_with_parent(window, true);
  gtk_window_set_default_size(window, 460, 640);
  GtkWidget* layout = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  GtkWidget* bar = adw_header_bar_new();
  adw_header_bar_set_title_widget(ADW_HEADER_BAR(bar), adw_window_title_new(year.title.c_str(), nullptr));
  // An AdwWindow takes no separate titlebar, so the header bar goes in as the first child of the
  // content.
  gtk_box_append(GTK_BOX(layout), bar);
  gtk_box_append(GTK_BOX(layout), review(year, money));
  adw_window_set_content(ADW_WINDOW(window), layout);
  GtkEventController* shortcuts = gtk_shortcut_controller_new();
  // Escape goes through the window's built-in close action, the same path as any other request to
  // close it.
  gtk_shortcut_controller_add_shortcut(
      GTK_SHORTCUT_CONTROLLER(shortcuts),
      gtk_shortcut_new(gtk_shortcut_trigger_parse_string("Escape"), gtk_named_action_new("window.close")));
  gtk_widget_add_controller(GTK_WIDGET(window), shortcuts);
  AccessibleName::of(GTK_WIDGET(window), year.title);
  gtk_window_present(window);
}

}  // namespace sparefold::app
