#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>

#include "sparefold/app/HistoryModel.h"
#include "sparefold/platform/Handles.h"

namespace sparefold::app {

// The History place: the recap, the newest weeks as the terminal's chart, the year in review a button
// away, and every week with its Diffs in a list view that makes only the rows on screen. Each Diff's
// row deletes it; the window says what was deleted and offers Undo.
class HistoryPage {
 public:
  using DeleteDiff = std::function<void(const std::string& decisionId)>;

  explicit HistoryPage(DeleteDiff deleteDiff);
  HistoryPage(const HistoryPage&) = delete;
  HistoryPage& operator=(const HistoryPage&) = delete;
  ~HistoryPage();

  [[nodiscard]] GtkWidget* widget() const { return page_.get(); }
  // Shows `model` in place of what the page showed.
  void show(HistoryModel model);

 private:
  static void setUpRow(GtkSignalListItemFactory* factory, GtkListItem* item, gpointer self);
  static void bindRow(GtkSignalListItemFactory* factory, GtkListItem* item, gpointer self);
  static void drawChart(GtkDrawingArea* area, cairo_t* cr, int width, int height, gpointer self);
  static void deletePressed(GtkButton* button, gpointer self);
  static void reviewPressed(GtkButton* button, gpointer self);

  DeleteDiff deleteDiff_;
  std::optional<HistoryModel> model_;
  platform::GObjectHandle<GtkWidget> page_;  // held while another page stands in for the places
  platform::GObjectHandle<GListModel> rows_;
  GtkLabel* recap_;
  GtkWidget* chart_;
  GtkButton* review_;
};

}  // namespace sparefold::app
