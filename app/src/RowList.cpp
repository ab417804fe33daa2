/*
 * Draws a scrolling list from ids alone and looks up a row's words when the row is bound. show
 * replaces the ids; the view then has setUp build row widgets and bind fill them through lookup_,
 * so the data behind lookup_ must be ready before show is called. A button press sends the row's
 * id to pressed_, and so does activating a row when the list was made with pressesButton. Row
 * widgets are reused for other ids, which is why bind stores the id on the button anew.
 */
#include "sparefold/app/RowList.h"

#include <adwaita.h>

namespace sparefold::app {
namespace {

// Where a row's button keeps the id of the row it belongs to.
constexpr const char* idKey = "sparefold-row-id";

void named(GtkWidget* widget, const std::string& name) {
  gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_LABEL, name.c_str(), -1);
}

// A title that does not fit ends in an ellipsis; the line below it wraps, since its end (the day a
// check-in waits since, a rule's status) is what it says.
GtkWidget* rowLabel(const char* styleClass, bool wraps = false) {
  GtkWidget* label = gtk_label_new("");
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  if (wraps) {
    gtk_label_set_wrap(GTK_LABEL(label), true);
  } else {
    gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
  }
  if (styleClass != nullptr) gtk_widget_add_css_class(label, styleClass);
  return label;
}

// An amount is never cut short: the texts beside it give way first.
GtkWidget* amountLabel() {
  GtkWidget* label = gtk_label_new("");
  gtk_label_set_xalign(GTK_LABEL(label), 1);
  // The numeric style gives digits equal width, so right-aligned amounts line up from row to row.
  gtk_widget_add_css_class(label, "numeric");
  return label;
}

// The parts of a row, in the order setUp adds them.
struct RowParts {
  GtkLabel* title;
  GtkLabel* subtitle;
  GtkLabel* amount;
  GtkButton* button;

  // Finds the parts by position alone: the text box first, then the amount, then the button. A
  // child added or moved in setUp must be matched here, or the casts meet the wrong widget.
  static RowParts of(GtkWidget* row) {
    GtkWidget* text = gtk_widget_get_first_child(row);
    GtkWidget* amount = gtk_widget_get_next_sibling(text);
    return {.title = GTK_LABEL(gtk_widget_get_first_child(text)),
            .subtitle = GTK_LABEL(gtk_widget_get_last_child(text)),
            .amount = GTK_LABEL(amount),
            .button = GTK_BUTTON(gtk_widget_get_next_sibling(amount))};
  }
};

}  // namespace

// ids_ is a bare pointer: the selection model takes over its reference and the view takes the
// model's, so the ids live as long as the view does. The factory is referenced once more because
// the view takes a reference too, while factory_ keeps its own.
RowList::RowList(const char* name, Lookup lookup, Pressed pressed, Activation activation)
    : lookup_(std::move(lookup)),
      pressed_(std::move(pressed)),
      activation_(activation),
      ids_(gtk_string_list_new(nullptr)),
      factory_(gtk_signal_list_item_factory_new()),
      scrolled_(GTK_WIDGET(g_object_ref_sink(gtk_scrolled_window_new()))) {
  g_signal_connect(factory_.get(), "setup", G_CALLBACK(setUp), this);
  g_signal_connect(factory_.get(), "bind", G_CALLBACK(bind), this);
  // The view takes the selection model, which takes the ids.
  GtkWidget* list = gtk_list_view_new(GTK_SELECTION_MODEL(gtk_no_selection_new(G_LIST_MODEL(ids_))),
                                      GTK_LIST_ITEM_FACTORY(g_object_ref(factory_.get())));
  gtk_widget_add_css_class(list, "rich-list");
  g_signal_connect(list, "activate", G_CALLBACK(activated), this);
  named(list, name);
  // With no sideways scrolling a row has to fit the width, which is what makes long titles shorten
  // and subtitles wrap.
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled_.get()), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled_.get()), list);
  gtk_widget_set_vexpand(scrolled_.get(), true);
}

// The view holds its own reference to the factory, which can therefore outlive this object; setup
// and bind must not call into it after that.
RowList::~RowList() { g_signal_handlers_disconnect_by_data(factory_.get(), this); }

void RowList::show(const std::vector<std::string>& ids) {
  std::vector<const char*> texts;
  // One place more than the ids, for the null that ends the array GTK reads. The pointers borrow
  // from ids, which is enough because the string list copies the texts.
  texts.reserve(ids.size() + 1);
  for (const std::string& id : ids) texts.push_back(id.c_str());
  texts.push_back(nullptr);
  // Every row is bound again, so the ones that stay show the ledger as it is now.
  gtk_string_list_splice(ids_, 0, g_list_model_get_n_items(G_LIST_MODEL(ids_)), texts.data());
}

// Builds an empty row with no id yet; bind fills it, perhaps many times over.
void RowList::setUp(GtkSignalListItemFactory*, GtkListItem* item, gpointer self) {
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  GtkWidget* text = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
  // The text box takes the spare width and so pushes the amount and the button to the far end.
  gtk_widget_set_hexpand(text, true);
  gtk_box_append(GTK_BOX(text), rowLabel(nullptr));
  gtk_box_append(GTK_BOX(text), rowLabel("dim-label", true));
  gtk_box_append(GTK_BOX(row), text);
  gtk_box_append(GTK_BOX(row), amountLabel());
  GtkWidget* button = gtk_button_new();
  gtk_widget_set_valign(button, GTK_ALIGN_CENTER);
  g_signal_connect(button, "clicked", G_CALLBACK(buttonClicked), self);
  gtk_box_append(GTK_BOX(row), button);
  gtk_list_item_set_child(item, row);
}

// The widgets may still carry another row's words, so all the parts are set here, empty texts
// included.
void RowList::bind(GtkSignalListItemFactory*, GtkListItem* item, gpointer self) {
  const char* id = gtk_string_object_get_string(GTK_STRING_OBJECT(gtk_list_item_get_item(item)));
  const Texts texts = static_cast<RowList*>(self)->lookup_(id);
  GtkWidget* row = gtk_list_item_get_child(item);
  const RowParts parts = RowParts::of(row);
  gtk_label_set_text(parts.title, texts.title.c_str());
  gtk_label_set_text(parts.subtitle, texts.subtitle.c_str());
  gtk_label_set_text(parts.amount, texts.amount.c_str());
  gtk_button_set_label(parts.button, texts.button.c_str());
  gtk_widget_set_visible(GTK_WIDGET(parts.button), !texts.button.empty());
  named(GTK_WIDGET(parts.button), texts.buttonName);
  // The button keeps its own copy of the id. Setting it again frees the copy from the row shown
  // before.
  g_object_set_data_full(G_OBJECT(parts.button), idKey, g_strdup(id), g_free);
  named(row, texts.name);
}

void RowList::buttonClicked(GtkButton* button, gpointer self) {
  const auto* id = static_cast<const char*>(g_object_get_data(G_OBJECT(button), idKey));
  if (id != nullptr) static_cast<RowList*>(self)->pressed_(id);
}

void RowList::activated(GtkListView*, guint position, gpointer self) {
  auto* list = static_cast<RowList*>(self);
  // Lists made with another activation ignore this signal, and their rows act only through the
  // button.
  if (list->activation_ != Activation::pressesButton) return;
  if (position >= g_list_model_get_n_items(G_LIST_MODEL(list->ids_))) return;
  list->pressed_(gtk_string_list_get_string(list->ids_, position));
}

// A widget has one parent, so this is to be called once for a list; the clamp returned then holds
// it. Both expand vertically, which gives the rows the height left under the column.
GtkWidget* RowList::belowColumn() const {
  GtkWidget* clamp = adw_clamp_new();
  adw_clamp_set_child(ADW_CLAMP(clamp), widget());
  gtk_widget_set_vexpand(clamp, true);
  gtk_widget_set_margin_start(clamp, 12);
  gtk_widget_set_margin_end(clamp, 12);
  gtk_widget_set_margin_bottom(clamp, 12);
  return clamp;
}

}  // namespace sparefold::app
