#include "sparefold/app/HistoryPage.h"

#include <adwaita.h>

#include <algorithm>

#include "sparefold/app/AccessibleName.h"
#include "sparefold/app/HistoryRows.h"
#include "sparefold/app/UndoButton.h"
#include "sparefold/app/YearInReviewPage.h"
#include "sparefold/host/reports/WeeklyChartPicture.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

using translation::tr;
using translation::trf;
using translation::trnf;

// Where a Diff row's delete button keeps the id of the Diff it shows.
constexpr const char* decisionKey = "sparefold-decision-id";
constexpr double chartHeight = 220;

GtkWidget* styledLabel(const char* styleClass) {
  GtkWidget* label = gtk_label_new("");
  if (styleClass != nullptr) gtk_widget_add_css_class(label, styleClass);
  return label;
}

// The parts of a row the binding fills, found by their place in the row.
struct RowParts {
  GtkWidget* row;
  GtkLabel* title;
  GtkLabel* subtitle;
  GtkLabel* amount;
  GtkWidget* remove;

  static RowParts of(GtkWidget* row) {
    GtkWidget* texts = gtk_widget_get_first_child(row);
    GtkWidget* amount = gtk_widget_get_next_sibling(texts);
    return {.row = row,
            .title = GTK_LABEL(gtk_widget_get_first_child(texts)),
            .subtitle = GTK_LABEL(gtk_widget_get_last_child(texts)),
            .amount = GTK_LABEL(amount),
            .remove = gtk_widget_get_next_sibling(amount)};
  }
};

GtkWidget* rowWidget(GCallback deletePressed, gpointer self) {
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  gtk_widget_set_margin_start(row, 12);
  gtk_widget_set_margin_end(row, 6);
  gtk_widget_set_margin_top(row, 8);
  gtk_widget_set_margin_bottom(row, 8);
  GtkWidget* texts = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
  gtk_widget_set_hexpand(texts, true);
  for (const char* style : {static_cast<const char*>(nullptr), "dim-label"}) {
    GtkWidget* label = styledLabel(style);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
    gtk_box_append(GTK_BOX(texts), label);
  }
  gtk_box_append(GTK_BOX(row), texts);
  gtk_box_append(GTK_BOX(row), styledLabel("numeric"));
  GtkWidget* remove = gtk_button_new_from_icon_name("user-trash-symbolic");
  gtk_widget_add_css_class(remove, "flat");
  gtk_widget_set_valign(remove, GTK_ALIGN_CENTER);
  gtk_widget_set_tooltip_text(remove, tr("Delete this Diff (Undo brings it back)"));
  g_signal_connect(remove, "clicked", deletePressed, self);
  gtk_box_append(GTK_BOX(row), remove);
  return row;
}

void bindParts(const RowParts& parts, const HistoryModel::Row& row) {
  const bool week = row.kind == HistoryModel::Row::Kind::week;
  gtk_label_set_text(parts.title, row.title.c_str());
  gtk_label_set_text(parts.subtitle, row.subtitle.c_str());
  gtk_label_set_text(parts.amount, row.amount.c_str());
  // A week heads its Diffs: its days and total stand out, and it has nothing to delete.
  for (GtkWidget* label : {GTK_WIDGET(parts.title), GTK_WIDGET(parts.amount)}) {
    if (week) {
      gtk_widget_add_css_class(label, "heading");
    } else {
      gtk_widget_remove_css_class(label, "heading");
    }
  }
  gtk_widget_set_visible(parts.remove, !week);
  g_object_set_data_full(G_OBJECT(parts.remove), decisionKey, g_strdup(row.decisionId.c_str()), g_free);
  // TRANSLATORS: a week's name for a screen reader: {0} is its days, {1} its Diffs, {2} the money kept.
  AccessibleName::of(parts.row, week ? trf("{0}, {1}, {2} kept", {row.title, row.subtitle, row.amount})
                                     : row.title + ", " + row.amount + ", " + row.subtitle);
  // TRANSLATORS: a Diff's delete button for a screen reader: {0} is the Diff's label, {1} its amount.
  AccessibleName::of(parts.remove, trf("Delete {0}, {1}", {row.title, row.amount}));
}

GtkWidget* listOf(GListModel* rows, GtkListItemFactory* factory) {
  GtkWidget* list =
      gtk_list_view_new(GTK_SELECTION_MODEL(gtk_no_selection_new(G_LIST_MODEL(g_object_ref(rows)))), factory);
  gtk_widget_add_css_class(list, "rich-list");
  AccessibleName::of(list, tr("Weeks and their Diffs"));
  GtkWidget* scrolled = gtk_scrolled_window_new();
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled), list);
  gtk_widget_set_vexpand(scrolled, true);
  return scrolled;
}

}  // namespace

HistoryPage::HistoryPage(DeleteDiff deleteDiff)
    : deleteDiff_(std::move(deleteDiff)),
      page_(GTK_WIDGET(g_object_ref_sink(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)))),
      rows_(HistoryRows::make()),
      recap_(GTK_LABEL(styledLabel("heading"))),
      chart_(gtk_drawing_area_new()),
      review_(GTK_BUTTON(gtk_button_new())) {
  GtkListItemFactory* factory = gtk_signal_list_item_factory_new();
  g_signal_connect(factory, "setup", G_CALLBACK(setUpRow), this);
  g_signal_connect(factory, "bind", G_CALLBACK(bindRow), this);

  GtkWidget* overview = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  gtk_widget_set_margin_top(overview, 18);
  gtk_widget_set_margin_bottom(overview, 12);
  gtk_widget_set_margin_start(overview, 12);
  gtk_widget_set_margin_end(overview, 12);
  GtkWidget* heading = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  gtk_label_set_xalign(recap_, 0);
  // The recap, the Undo and the year's button share one line: the recap wraps rather than widen the
  // window past its other pages (the year's button and Undo run longer in some languages).
  gtk_label_set_wrap(recap_, true);
  gtk_widget_set_hexpand(GTK_WIDGET(recap_), true);
  gtk_box_append(GTK_BOX(heading), GTK_WIDGET(recap_));
  gtk_widget_add_css_class(GTK_WIDGET(review_), "pill");
  gtk_widget_set_tooltip_text(GTK_WIDGET(review_), tr("The year's money kept, its biggest Diff and the goals reached"));
  g_signal_connect(review_, "clicked", G_CALLBACK(reviewPressed), this);
  GtkWidget* undo = UndoButton::make(tr("Undo the last change from History"));
  // Beside a recap wrapped over lines the buttons keep their own height, centred on it.
  for (GtkWidget* button : {undo, GTK_WIDGET(review_)}) {
    gtk_widget_set_valign(button, GTK_ALIGN_CENTER);
    gtk_box_append(GTK_BOX(heading), button);
  }
  gtk_box_append(GTK_BOX(overview), heading);
  gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(chart_), static_cast<int>(chartHeight));
  gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(chart_), drawChart, this, nullptr);
  gtk_widget_add_css_class(chart_, "card");
  gtk_widget_set_overflow(chart_, GTK_OVERFLOW_HIDDEN);
  gtk_box_append(GTK_BOX(overview), chart_);

  GtkWidget* clamp = adw_clamp_new();
  adw_clamp_set_child(ADW_CLAMP(clamp), overview);
  gtk_box_append(GTK_BOX(page_.get()), clamp);
  gtk_box_append(GTK_BOX(page_.get()), gtk_separator_new(GTK_ORIENTATION_HORIZONTAL));
  gtk_box_append(GTK_BOX(page_.get()), listOf(rows_.get(), factory));
  AccessibleName::of(page_.get(), tr("History"));
}

HistoryPage::~HistoryPage() {
  gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(chart_), nullptr, nullptr, nullptr);
  g_signal_handlers_disconnect_by_data(review_, this);
  // The rows on screen go with the page; those kept elsewhere (a closing window's) press nothing.
  HistoryRows::resize(rows_.get(), 0);
}

void HistoryPage::show(HistoryModel model) {
  model_.emplace(std::move(model));
  gtk_label_set_text(recap_, model_->recap().c_str());
  // TRANSLATORS: the recap's name for a screen reader; {} is the recap of the whole history.
  AccessibleName::of(GTK_WIDGET(recap_), trf("History: {}", {model_->recap()}));
  gtk_button_set_label(review_, model_->year().title.c_str());
  const std::size_t weeks = model_->chart().bars().size();
  // TRANSLATORS: the chart's name for a screen reader; {} is how many weeks it draws (English says "weeks"
  // for one as well).
  const std::string chartName =
      weeks == 0 ? std::string(tr("Kept per week: no Diffs yet"))
                 : trnf("Kept per week, the newest {} weeks as bars", "Kept per week, the newest {} weeks as bars",
                        weeks, {std::to_string(weeks)});
  AccessibleName::of(chart_, chartName);
  gtk_widget_queue_draw(chart_);
  HistoryRows::resize(rows_.get(), model_->size());
}

void HistoryPage::setUpRow(GtkSignalListItemFactory*, GtkListItem* item, gpointer self) {
  gtk_list_item_set_child(item, rowWidget(G_CALLBACK(deletePressed), self));
  gtk_list_item_set_activatable(item, false);
}

void HistoryPage::bindRow(GtkSignalListItemFactory*, GtkListItem* item, gpointer self) {
  const auto* page = static_cast<HistoryPage*>(self);
  if (!page->model_) return;
  const std::size_t place = HistoryRows::placeOf(gtk_list_item_get_item(item));
  if (place >= page->model_->size()) return;
  bindParts(RowParts::of(gtk_list_item_get_child(item)), page->model_->row(place));
}

// The chart as `sparefold history --chart` draws it, scaled to the width it is given (sharp at any
// scale: GTK renders the drawing at the window's scale).
void HistoryPage::drawChart(GtkDrawingArea*, cairo_t* cr, int width, int height, gpointer self) {
  const auto* page = static_cast<HistoryPage*>(self);
  if (!page->model_) return;
  const double scale = std::min(width / host::WeeklyChart::width, height / host::WeeklyChart::height);
  cairo_translate(cr, (width - host::WeeklyChart::width * scale) / 2, (height - host::WeeklyChart::height * scale) / 2);
  cairo_scale(cr, scale, scale);
  host::WeeklyChartPicture::draw(page->model_->chart(), cr, page->model_->money());
}

void HistoryPage::deletePressed(GtkButton* button, gpointer self) {
  const auto* id = static_cast<const char*>(g_object_get_data(G_OBJECT(button), decisionKey));
  if (id != nullptr && *id != '\0') static_cast<HistoryPage*>(self)->deleteDiff_(id);
}

void HistoryPage::reviewPressed(GtkButton* button, gpointer self) {
  const auto* page = static_cast<HistoryPage*>(self);
  if (!page->model_) return;
  YearInReviewPage::open(GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(button))), page->model_->year(),
                         page->model_->money());
}

}  // namespace sparefold::app
