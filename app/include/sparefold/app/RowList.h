#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/platform/Handles.h"

namespace sparefold::app {

// A list of a page that grows with the ledger, scrolled in a GTK list view: only the rows on screen
// are made, each a title, a line below it, an amount and a button, looked up by the id it shows.
class RowList {
 public:
  struct Texts {
    std::string title;
    std::string subtitle;
    std::string amount;
    std::string name;        // how a screen reader names the row
    std::string button;      // the row's button; none when empty
    std::string buttonName;  // how a screen reader names the button ("Answer Headphones")
  };
  using Lookup = std::function<Texts(std::string_view id)>;
  using Pressed = std::function<void(const std::string& id)>;

  // Whether activating a row (Enter, or a double click) presses its button: not where the button
  // changes the ledger for good.
  enum class Activation { pressesButton, none };

  // `name` names the list for a screen reader; `pressed` runs when a row's button is pressed.
  RowList(const char* name, Lookup lookup, Pressed pressed, Activation activation);
  RowList(const RowList&) = delete;
  RowList& operator=(const RowList&) = delete;
  ~RowList();

  [[nodiscard]] GtkWidget* widget() const { return scrolled_.get(); }
  // The list as a page's lower part: as wide as the page's column above it, taking the height left.
  [[nodiscard]] GtkWidget* belowColumn() const;
  // Shows the rows of `ids`, in that order, each looked up again.
  void show(const std::vector<std::string>& ids);

 private:
  static void setUp(GtkSignalListItemFactory* factory, GtkListItem* item, gpointer self);
  static void bind(GtkSignalListItemFactory* factory, GtkListItem* item, gpointer self);
  static void buttonClicked(GtkButton* button, gpointer self);
  static void activated(GtkListView* list, guint position, gpointer self);

  Lookup lookup_;
  Pressed pressed_;
  Activation activation_;
  GtkStringList* ids_;  // the list view's model holds it
  platform::GObjectHandle<GtkListItemFactory> factory_;
  platform::GObjectHandle<GtkWidget> scrolled_;
};

}  // namespace sparefold::app
