/*
 * Builds a modal window from a list of field descriptions and hands what the user entered to a
 * callback. open() makes the dialog and ties its life to the window's. content() turns each field
 * into a box with a caption, an input and a hidden error label, and keeps them together in
 * controls_. values() reads the visible controls into a map by field key; showChoices() uses that
 * map to decide which dependent fields show, and save() passes it to the callback. A refusal
 * leaves the window open with the problem shown, while acceptance destroys the window.
 */
#include "sparefold/app/FormDialog.h"

#include <algorithm>

namespace sparefold::app {
namespace {

GtkWidget* leftLabel(const char* text) {
  GtkWidget* label = gtk_label_new(text);
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  gtk_label_set_wrap(GTK_LABEL(label), true);
  return label;
}

GtkLabel* errorLabel() {
  GtkWidget* error = leftLabel("");
  gtk_widget_add_css_class(error, "error");
  gtk_widget_set_visible(error, false);
  return GTK_LABEL(error);
}

// Captions go into the drop-down in the order of field.options, so a selected position is also an
// index into that vector. values() relies on this to find the option's value.
GtkWidget* inputFor(const FormDialog::Field& field) {
  if (field.options.empty()) {
    GtkWidget* entry = gtk_entry_new();
    // Enter in the entry activates the window's default widget, which the constructor makes the
    // save button.
    gtk_entry_set_activates_default(GTK_ENTRY(entry), true);
    if (!field.placeholder.empty()) gtk_entry_set_placeholder_text(GTK_ENTRY(entry), field.placeholder.c_str());
    return entry;
  }
  GtkStringList* captions = gtk_string_list_new(nullptr);
  for (const FormDialog::Option& option : field.options) gtk_string_list_append(captions, option.caption.c_str());
  // The drop-down takes over the reference to the list, so it is not released here.
  return gtk_drop_down_new(G_LIST_MODEL(captions), nullptr);
}

}  // namespace

void FormDialog::open(GtkWindow* parent, const std::string& title, const std::string& action, std::vector<Field> fields,
                      Save save) {
  auto* dialog = new FormDialog(parent, title, action, std::move(fields), std::move(save));
  // The dialog lives as long as its window.
  g_object_set_data_full(G_OBJECT(dialog->window_), "sparefold-form-dialog", dialog,
                         [](gpointer data) { delete static_cast<FormDialog*>(data); });
  gtk_window_present(dialog->window_);
}

// A field left blank and a key missing from the map both count as not given. With {"date": ""},
// asking for "date" or for "wait" gives nothing.
std::optional<std::string> FormDialog::given(const Values& values, const std::string& key) {
  auto found = values.find(key);
  if (found == values.end() || found->second.empty()) return std::nullopt;
  return found->second;
}

FormDialog::FormDialog(GtkWindow* parent, const std::string& title, const std::string& action,
                       std::vector<Field> fields, Save save)
    : save_(std::move(save)), window_(GTK_WINDOW(adw_window_new())) {
  gtk_window_set_title(window_, title.c_str());
  gtk_window_set_transient_for(window_, parent);
  gtk_window_set_modal(window_, true);
  gtk_window_set_destroy_with_parent(window_, true);
  gtk_window_set_default_size(window_, 400, 560);

  GtkWidget* bar = adw_header_bar_new();
  GtkWidget* saveButton = gtk_button_new_with_label(action.c_str());
  gtk_widget_add_css_class(saveButton, "suggested-action");
  g_signal_connect(saveButton, "clicked", G_CALLBACK(saveClicked), this);
  adw_header_bar_pack_end(ADW_HEADER_BAR(bar), saveButton);
  gtk_window_set_default_widget(window_, saveButton);

  GtkWidget* layout = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_append(GTK_BOX(layout), bar);
  gtk_box_append(GTK_BOX(layout), content(std::move(fields)));
  adw_window_set_content(ADW_WINDOW(window_), layout);

  // Escape closes the window without going through save(), so the callback is not called.
  GtkEventController* shortcuts = gtk_shortcut_controller_new();
  gtk_shortcut_controller_add_shortcut(
      GTK_SHORTCUT_CONTROLLER(shortcuts),
      gtk_shortcut_new(gtk_shortcut_trigger_parse_string("Escape"), gtk_named_action_new("window.close")));
  gtk_widget_add_controller(GTK_WIDGET(window_), shortcuts);
  // Boxes start out visible, so this hides the fields whose choice is not made before the window
  // is presented. It needs controls_, which content() has filled by now.
  showChoices();
  if (!controls_.empty()) gtk_widget_grab_focus(controls_.front().input);
}

// Each field with its caption above it and the place of its error below it.
GtkWidget* FormDialog::content(std::vector<Field> fields) {
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  gtk_widget_set_margin_top(column, 12);
  gtk_widget_set_margin_bottom(column, 12);
  gtk_widget_set_margin_start(column, 12);
  gtk_widget_set_margin_end(column, 12);
  generalError_ = errorLabel();
  gtk_box_append(GTK_BOX(column), GTK_WIDGET(generalError_));
  for (Field& field : fields) {
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
    GtkWidget* caption = leftLabel(field.caption.c_str());
    gtk_widget_add_css_class(caption, "heading");
    gtk_box_append(GTK_BOX(box), caption);
    GtkWidget* input = inputFor(field);
    gtk_accessible_update_property(GTK_ACCESSIBLE(input), GTK_ACCESSIBLE_PROPERTY_LABEL, field.caption.c_str(), -1);
    // Connected once the drop-down has its initial selection, so building the form does not run
    // showChoices() on a half-filled controls_.
    if (!field.options.empty()) g_signal_connect(input, "notify::selected", G_CALLBACK(choiceChanged), this);
    gtk_box_append(GTK_BOX(box), input);
    GtkLabel* error = errorLabel();
    gtk_box_append(GTK_BOX(box), GTK_WIDGET(error));
    gtk_box_append(GTK_BOX(column), box);
    // Moving the field comes last, as the caption, the input and the test of its options above
    // still read it.
    controls_.push_back({.field = std::move(field), .box = box, .input = input, .error = error});
  }
  GtkWidget* scrolled = gtk_scrolled_window_new();
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled), column);
  gtk_widget_set_vexpand(scrolled, true);
  return scrolled;
}

FormDialog::Values FormDialog::values() const {
  Values typed;
  for (const Control& control : controls_) {
    // Looks at the box's own flag, not at whether it is on screen, so this also works in the
    // constructor, before the window is presented.
    if (!gtk_widget_get_visible(control.box)) continue;
    if (control.field.options.empty()) {
      typed[control.field.key] = gtk_editable_get_text(GTK_EDITABLE(control.input));
    } else {
      const guint chosen = gtk_drop_down_get_selected(GTK_DROP_DOWN(control.input));
      // With nothing selected GTK reports a position beyond any index, and the key is then left
      // out of the map.
      if (chosen < control.field.options.size()) typed[control.field.key] = control.field.options[chosen].value;
    }
  }
  return typed;
}

// A field that belongs to one choice (the wait of a thinking item) shows only while it is made.
void FormDialog::showChoices() {
  const Values chosen = values();
  for (const Control& control : controls_) {
    if (!control.field.shownWhen) continue;
    auto value = chosen.find(control.field.shownWhen->first);
    // The comparison is with the option's value, not its caption. A field with shownWhen {"kind",
    // "thinking"} shows while values() holds "thinking" under "kind", and hides when "kind" is
    // missing.
    gtk_widget_set_visible(control.box, value != chosen.end() && value->second == control.field.shownWhen->second);
  }
}

void FormDialog::save() {
  gtk_widget_set_visible(GTK_WIDGET(generalError_), false);
  // Clears the last attempt's errors first, so that one the user has corrected does not stay
  // beside a new one.
  for (const Control& control : controls_) gtk_widget_set_visible(GTK_WIDGET(control.error), false);
  if (auto refused = save_(values())) {
    showError(*refused);
    return;
  }
  // Stays the last statement, as the dialog may be freed along with its window.
  gtk_window_destroy(window_);
}

// An error goes under its field only if that field is showing, since a label in a hidden box would
// not be seen. Otherwise it goes to the top with the field's name in front: "too short" for a
// hidden "wait" reads "wait: too short".
void FormDialog::showError(const LogADiffForm::FieldError& error) {
  auto control = std::ranges::find_if(controls_, [&](const Control& each) {
    return each.field.key == error.field && gtk_widget_get_visible(each.box);
  });
  const bool besideField = control != controls_.end();
  GtkLabel* label = besideField ? control->error : generalError_;
  // The documents' own refusals ("Sparefold is locked …") say what they are about.
  const std::string shown = besideField || error.field == "ledger" ? error.problem : error.field + ": " + error.problem;
  gtk_label_set_text(label, shown.c_str());
  gtk_widget_set_visible(GTK_WIDGET(label), true);
}

// A closing dialog takes its choices apart, which changes them: its fields are no longer there to read.
void FormDialog::choiceChanged(GObject*, GParamSpec*, gpointer self) {
  auto* dialog = static_cast<FormDialog*>(self);
  if (!gtk_widget_in_destruction(GTK_WIDGET(dialog->window_))) dialog->showChoices();
}

void FormDialog::saveClicked(GtkButton*, gpointer self) { static_cast<FormDialog*>(self)->save(); }

}  // namespace sparefold::app
