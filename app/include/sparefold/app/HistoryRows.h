#pragma once

#include <gio/gio.h>

#include <cstddef>

namespace sparefold::app {

// The rows of the History page as a list model that holds only how many there are: a row's item is
// made when the list view asks for it and names the row by its place, so a ledger of any length costs
// the view only the rows on screen.
struct HistoryRows {
  // A new, empty list; the caller owns the reference.
  [[nodiscard]] static GListModel* make();
  // Now `size` rows long, every row a new one (the list view binds those on screen again).
  static void resize(GListModel* rows, std::size_t size);
  // The place of the row an item of `make`'s list stands for.
  [[nodiscard]] static std::size_t placeOf(gpointer item);
};

}  // namespace sparefold::app
