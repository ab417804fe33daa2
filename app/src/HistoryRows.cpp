/*
 * A GListModel that stores only its size and makes a row object, holding nothing but its place,
 * when one is asked for. A long history thus needs no stored object per row: HistoryPage reads the
 * place with placeOf() and takes the text from its HistoryModel. resize() sets the size and tells
 * the list view to read its rows again.
 */
#include "sparefold/app/HistoryRows.h"

#include <glib-object.h>

// The two types as GObject declares them: the macros name their functions in C style.
extern "C" {

struct SparefoldHistoryRow {
  // The parent must stay the first field, since GObject uses one address for both.
  GObject parent;
  guint place;
};
struct SparefoldHistoryRowClass {
  GObjectClass parent;
};
G_DEFINE_TYPE(SparefoldHistoryRow, sparefold_history_row, G_TYPE_OBJECT)
static void sparefold_history_row_class_init(SparefoldHistoryRowClass*) {}
static void sparefold_history_row_init(SparefoldHistoryRow*) {}

struct SparefoldHistoryList {
  GObject parent;
  guint size;
};
struct SparefoldHistoryListClass {
  GObjectClass parent;
};

static GType sparefold_history_list_item_type(GListModel*) { return sparefold_history_row_get_type(); }
static guint sparefold_history_list_n_items(GListModel* list) {
  return reinterpret_cast<SparefoldHistoryList*>(list)->size;
}
static gpointer sparefold_history_list_item(GListModel* list, guint place) {
  // GListModel asks for null past the end, and otherwise for a new reference that the caller
  // releases.
  if (place >= reinterpret_cast<SparefoldHistoryList*>(list)->size) return nullptr;
  auto* row = static_cast<SparefoldHistoryRow*>(g_object_new(sparefold_history_row_get_type(), nullptr));
  row->place = place;
  return row;
}
static void sparefold_history_list_model_init(GListModelInterface* model) {
  model->get_item_type = sparefold_history_list_item_type;
  model->get_n_items = sparefold_history_list_n_items;
  model->get_item = sparefold_history_list_item;
}
G_DEFINE_TYPE_WITH_CODE(SparefoldHistoryList, sparefold_history_list, G_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(G_TYPE_LIST_MODEL, sparefold_history_list_model_init))
static void sparefold_history_list_class_init(SparefoldHistoryListClass*) {}
static void sparefold_history_list_init(SparefoldHistoryList*) {}
}

namespace sparefold::app {

GListModel* HistoryRows::make() { return G_LIST_MODEL(g_object_new(sparefold_history_list_get_type(), nullptr)); }

void HistoryRows::resize(GListModel* rows, std::size_t size) {
  auto* list = reinterpret_cast<SparefoldHistoryList*>(rows);
  const guint removed = list->size;
  // Set before the signal, as listeners ask for the new size while it runs.
  list->size = static_cast<guint>(size);
  // Reports all rows as replaced: from 5 to 7 it says 5 removed and 7 added at place 0. An
  // unchanged size is reported too, so rows on screen are bound again to new content.
  g_list_model_items_changed(rows, 0, removed, list->size);
}

std::size_t HistoryRows::placeOf(gpointer item) { return static_cast<SparefoldHistoryRow*>(item)->place; }

}  // namespace sparefold::app
