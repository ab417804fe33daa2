/*
 * A modal window that collects one Diff and saves it to the ledger. The constructor builds the
 * fields through content(), and each captioned field registers an error label in errors_ under its
 * field name. Save gathers the controls into a LogADiffForm with form() and lets the form save
 * itself; a refusal returns to the matching label through showError(), while a success calls
 * saved_ and destroys the window. The kind drop-down decides through showKind() which fields are
 * visible, and the time picker only reads and writes the text of the When field.
 */
#include "sparefold/app/LogADiffDialog.h"

#include <array>
#include <cstdio>
#include <utility>

#include "sparefold/app/CategoryTile.h"
#include "sparefold/app/CategoryTileImage.h"
#include "sparefold/app/WhenPick.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

using translation::tr;
using translation::trc;

// Indexed by the selection of the confidence drop-down: selection 2 gives "likely". Entry 0 is
// null for "Not said", which form() takes as no confidence given.
constexpr std::array<const char*, 4> confidenceNames{nullptr, "certain", "likely", "considering"};

// Sets the name a screen reader says for the widget; the -1 ends GTK's variable argument list.
void named(GtkWidget* widget, const char* name) {
  gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_LABEL, name, -1);
}

GtkWidget* leftLabel(const char* text) {
  GtkWidget* label = gtk_label_new(text);
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  // A long translation or error message takes more lines instead of widening the dialog.
  gtk_label_set_wrap(GTK_LABEL(label), true);
  return label;
}

// Returns a copy, because the pointer GTK gives belongs to the entry and does not outlast a change
// of its text.
std::string text(GtkEntry* entry) { return gtk_editable_get_text(GTK_EDITABLE(entry)); }

// A category's tile over its name, to press; the picture is said by the name.
GtkWidget* tileButton(const CategoryTile& tile) {
  GtkWidget* face = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
  gtk_box_append(GTK_BOX(face), CategoryTileImage::of(tile));
  GtkWidget* name = gtk_label_new(tile.displayName().c_str());
  gtk_widget_add_css_class(name, "caption");
  gtk_box_append(GTK_BOX(face), name);
  GtkWidget* button = gtk_toggle_button_new();
  gtk_button_set_child(GTK_BUTTON(button), face);
  named(button, tile.displayName().c_str());
  return button;
}

// A clock shows 08:05, not 8:5.
gboolean twoDigits(GtkSpinButton* spin, gpointer) {
  std::array<char, 8> digits{};
  std::snprintf(digits.data(), digits.size(), "%02d", gtk_spin_button_get_value_as_int(spin));
  gtk_editable_set_text(GTK_EDITABLE(spin), digits.data());
  // True tells the spin button that its text is already set; otherwise GTK would write the plain
  // number over it.
  return true;
}

GtkSpinButton* clockSpin(int last, const char* name) {
  GtkWidget* spin = gtk_spin_button_new_with_range(0, last, 1);
  // Stepping up from the last value goes to 0 and stepping down from 0 goes to the last, as on a
  // clock: 23 is followed by 0.
  gtk_spin_button_set_wrap(GTK_SPIN_BUTTON(spin), true);
  gtk_orientable_set_orientation(GTK_ORIENTABLE(spin), GTK_ORIENTATION_VERTICAL);
  named(spin, name);
  g_signal_connect(spin, "output", G_CALLBACK(twoDigits), nullptr);
  return GTK_SPIN_BUTTON(spin);
}

GtkWidget* textButton(const char* label, GCallback clicked, gpointer self) {
  GtkWidget* button = gtk_button_new_with_label(label);
  g_signal_connect(button, "clicked", clicked, self);
  return button;
}

}  // namespace

// The ledger argument is a function, called afresh at each save and each opening of the time
// picker, so a dialog left open does not work with an old moment. The saved callback runs only
// after a save that succeeded. The caller gets no pointer back, since the window owns the dialog
// object.
void LogADiffDialog::open(GtkWindow* parent, LedgerNow ledger, std::vector<GoalChoice> goals,
                          std::function<void()> saved) {
  auto* dialog = new LogADiffDialog(parent, std::move(ledger), std::move(goals), std::move(saved));
  // The dialog lives as long as its window.
  g_object_set_data_full(G_OBJECT(dialog->window_), "sparefold-log-a-diff", dialog,
                         [](gpointer data) { delete static_cast<LogADiffDialog*>(data); });
  gtk_window_present(dialog->window_);
}

LogADiffDialog::LogADiffDialog(GtkWindow* parent, LedgerNow ledger, std::vector<GoalChoice> goals,
                               std::function<void()> saved)
    : ledger_(std::move(ledger)),
      goals_(std::move(goals)),
      saved_(std::move(saved)),
      window_(GTK_WINDOW(adw_window_new())) {
  gtk_window_set_title(window_, tr("Log a Diff"));
  gtk_window_set_transient_for(window_, parent);
  gtk_window_set_modal(window_, true);
  // Destroying the parent destroys this window as well, which in turn lets go of the dialog object
  // attached to it.
  gtk_window_set_destroy_with_parent(window_, true);
  // Tall enough for every field down to the goal; a shorter screen scrolls the fields.
  gtk_window_set_default_size(window_, 420, 760);

  GtkWidget* bar = adw_header_bar_new();
  GtkWidget* saveButton = gtk_button_new_with_label(tr("Save"));
  gtk_widget_add_css_class(saveButton, "suggested-action");
  g_signal_connect(saveButton, "clicked", G_CALLBACK(saveClicked), this);
  adw_header_bar_pack_end(ADW_HEADER_BAR(bar), saveButton);
  // Enter in an entry that activates the default widget presses Save, so those fields need no
  // handler of their own.
  gtk_window_set_default_widget(window_, saveButton);

  GtkWidget* layout = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_append(GTK_BOX(layout), bar);
  gtk_box_append(GTK_BOX(layout), content());
  adw_window_set_content(ADW_WINDOW(window_), layout);

  GtkEventController* shortcuts = gtk_shortcut_controller_new();
  // Escape runs the window's own close action, which leaves without saving.
  gtk_shortcut_controller_add_shortcut(
      GTK_SHORTCUT_CONTROLLER(shortcuts),
      gtk_shortcut_new(gtk_shortcut_trigger_parse_string("Escape"), gtk_named_action_new("window.close")));
  gtk_widget_add_controller(GTK_WIDGET(window_), shortcuts);
  // Needs the fields that content() created. The drop-down's signal reports only later changes, so
  // the visibility for the first kind has to be set here.
  showKind();
  gtk_widget_grab_focus(GTK_WIDGET(amount_.entry));
}

// A control with its caption above it and the place of its error below it.
GtkWidget* LogADiffDialog::captioned(const char* caption, GtkWidget* control, const char* field,
                                     GtkLabel** captionLabel) {
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
  GtkWidget* label = leftLabel(caption);
  gtk_widget_add_css_class(label, "heading");
  gtk_box_append(GTK_BOX(box), label);
  gtk_box_append(GTK_BOX(box), control);
  named(control, caption);
  GtkWidget* error = leftLabel("");
  gtk_widget_add_css_class(error, "error");
  // Hidden rather than merely empty, so that a field without an error leaves no gap below it.
  gtk_widget_set_visible(error, false);
  gtk_box_append(GTK_BOX(box), error);
  // The key has to equal the field name that LogADiffForm::save() reports, because showError()
  // finds the label by it. Each field needs its own key: a second use would replace the first
  // label.
  errors_[field] = GTK_LABEL(error);
  // The caption is handed out for callers that keep it, as showKind() rewords the one of actual_
  // later.
  if (captionLabel != nullptr) *captionLabel = GTK_LABEL(label);
  return box;
}

LogADiffDialog::Field LogADiffDialog::entryField(const char* caption, const char* field) {
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_activates_default(GTK_ENTRY(entry), true);
  GtkLabel* label = nullptr;
  GtkWidget* box = captioned(caption, entry, field, &label);
  return {.box = box, .caption = label, .entry = GTK_ENTRY(entry)};
}

// The categories the receipts have art for, and none (the default), as tiles three to a line like the
// Log a Diff widget's.
GtkWidget* LogADiffDialog::categoryChoice() {
  constexpr int perLine = 3;
  GtkWidget* tiles = gtk_grid_new();
  gtk_grid_set_column_homogeneous(GTK_GRID(tiles), true);
  gtk_grid_set_row_spacing(GTK_GRID(tiles), 6);
  gtk_grid_set_column_spacing(GTK_GRID(tiles), 6);
  // No category comes first, so its tile leads the toggle group and starts out pressed.
  std::vector<std::optional<std::string>> keys{std::nullopt};
  for (std::string_view key : LogADiffForm::categories) keys.emplace_back(key);
  for (const std::optional<std::string>& key : keys) {
    GtkWidget* button = tileButton(CategoryTile{key});
    // The count before this tile is added is its place, filled line by line: the fifth tile has
    // place 4 and goes to column 1 of row 1, both counted from 0.
    const auto place = static_cast<int>(categories_.size());
    if (categories_.empty()) {
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button), true);
    } else {
      // All tiles join the first one's group, so pressing one releases the others and form() finds
      // a single active category.
      gtk_toggle_button_set_group(GTK_TOGGLE_BUTTON(button), categories_.front().first);
    }
    gtk_grid_attach(GTK_GRID(tiles), button, place % perLine, place / perLine, 1, 1);
    categories_.emplace_back(GTK_TOGGLE_BUTTON(button), key);
  }
  return captioned(tr("Category"), tiles, "category");
}

GtkWidget* LogADiffDialog::content() {
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  gtk_widget_set_margin_top(column, 12);
  gtk_widget_set_margin_bottom(column, 12);
  gtk_widget_set_margin_start(column, 12);
  gtk_widget_set_margin_end(column, 12);
  GtkWidget* general = leftLabel("");
  gtk_widget_add_css_class(general, "error");
  gtk_widget_set_visible(general, false);
  // This line belongs to no control. showError() falls back on it with at(), which throws if the
  // key is absent, so it has to be registered before a save can fail.
  errors_["ledger"] = GTK_LABEL(general);
  gtk_box_append(GTK_BOX(column), general);

  amount_ = entryField(tr("Would have cost"), "amount");
  gtk_box_append(GTK_BOX(column), amount_.box);
  // In the order of LogADiffForm::Kind.
  const std::array<const char*, 4> kinds{tr("Skipped it"), tr("Spent less"), tr("Swapped for a cheaper option"),
                                         nullptr};
  // GTK reads the strings up to the closing null. form() and showKind() cast the selected index
  // straight to LogADiffForm::Kind, so a new kind needs the same position in both lists.
  kind_ = GTK_DROP_DOWN(gtk_drop_down_new_from_strings(kinds.data()));
  g_signal_connect(kind_, "notify::selected", G_CALLBACK(kindChanged), this);
  gtk_box_append(GTK_BOX(column), captioned(tr("Kind"), GTK_WIDGET(kind_), "kind"));
  consideredName_ = entryField(tr("Option first considered"), "swap");
  gtk_box_append(GTK_BOX(column), consideredName_.box);
  chosenName_ = entryField(tr("Option chosen"), "to");
  gtk_box_append(GTK_BOX(column), chosenName_.box);
  actual_ = entryField(tr("Spent"), "actual");
  gtk_box_append(GTK_BOX(column), actual_.box);
  gtk_box_append(GTK_BOX(column), categoryChoice());
  // TRANSLATORS: the caption of the field naming the Diff (Skipped coffee).
  label_ = entryField(trc("a Diff's name", "Label"), "label");
  gtk_box_append(GTK_BOX(column), label_.box);
  note_ = entryField(tr("Note"), "note");
  gtk_box_append(GTK_BOX(column), note_.box);
  // In the order of confidenceNames.
  // TRANSLATORS: how sure the user is that the purchase would have happened; "Not said" leaves it out.
  const std::array<const char*, 5> confidences{tr("Not said"), tr("Certain"), tr("Likely"), tr("Considering"), nullptr};
  confidence_ = GTK_DROP_DOWN(gtk_drop_down_new_from_strings(confidences.data()));
  gtk_box_append(GTK_BOX(column), captioned(tr("Confidence"), GTK_WIDGET(confidence_), "confidence"));
  gtk_box_append(GTK_BOX(column), whenField());

  GtkStringList* goalNames = gtk_string_list_new(nullptr);
  // "No goal" takes row 0, which moves each goal one row down: goals_[0] is row 1. form()
  // subtracts that one again.
  gtk_string_list_append(goalNames, tr("No goal"));
  for (const GoalChoice& goal : goals_) gtk_string_list_append(goalNames, goal.name.c_str());
  // The drop-down takes over the reference to goalNames, so it is not released here.
  goal_ = GTK_DROP_DOWN(gtk_drop_down_new(G_LIST_MODEL(goalNames), nullptr));
  gtk_box_append(GTK_BOX(column), captioned(tr("Credit to goal"), GTK_WIDGET(goal_), "goal"));

  GtkWidget* scrolled = gtk_scrolled_window_new();
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled), column);
  gtk_widget_set_vexpand(scrolled, true);
  return scrolled;
}

// When the Diff happened: now unless the field says otherwise, typed or picked from a calendar and a
// clock. The picker writes the field as it is typed, so one reading decides what the ledger takes.
GtkWidget* LogADiffDialog::whenField() {
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_activates_default(GTK_ENTRY(entry), true);
  // TRANSLATORS: the When field left empty: the Diff happened at this moment.
  gtk_entry_set_placeholder_text(GTK_ENTRY(entry), trc("the time of a Diff", "Now"));
  gtk_widget_set_hexpand(entry, true);
  named(entry, tr("When"));
  GtkWidget* picker = gtk_menu_button_new();
  gtk_menu_button_set_icon_name(GTK_MENU_BUTTON(picker), "x-office-calendar-symbolic");
  gtk_widget_set_tooltip_text(picker, tr("Pick the day and time"));
  named(picker, tr("Pick the day and time"));
  // The picker is built before at_ is set below. That order works because its handlers touch at_
  // only once the popover is shown or pressed.
  gtk_menu_button_set_popover(GTK_MENU_BUTTON(picker), whenPicker());
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  gtk_box_append(GTK_BOX(row), entry);
  gtk_box_append(GTK_BOX(row), picker);
  GtkLabel* label = nullptr;
  // The caption's name goes to the row, which is only a box, so the entry and the picker button
  // carry names of their own from above.
  GtkWidget* box = captioned(tr("When"), row, "at", &label);
  at_ = {.box = box, .caption = label, .entry = GTK_ENTRY(entry)};
  return box;
}

GtkWidget* LogADiffDialog::whenPicker() {
  day_ = GTK_CALENDAR(gtk_calendar_new());
  named(GTK_WIDGET(day_), tr("Day"));
  hour_ = clockSpin(23, tr("Hour"));
  minute_ = clockSpin(59, tr("Minute"));
  GtkWidget* clock = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  gtk_widget_set_halign(clock, GTK_ALIGN_CENTER);
  gtk_box_append(GTK_BOX(clock), GTK_WIDGET(hour_));
  gtk_box_append(GTK_BOX(clock), gtk_label_new(":"));
  gtk_box_append(GTK_BOX(clock), GTK_WIDGET(minute_));
  GtkWidget* use = textButton(tr("Use this time"), G_CALLBACK(pickClicked), this);
  gtk_widget_add_css_class(use, "suggested-action");
  gtk_widget_set_hexpand(use, true);
  GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  gtk_box_append(GTK_BOX(buttons), textButton(trc("the time of a Diff", "Now"), G_CALLBACK(nowClicked), this));
  gtk_box_append(GTK_BOX(buttons), use);
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  gtk_box_append(GTK_BOX(column), GTK_WIDGET(day_));
  gtk_box_append(GTK_BOX(column), clock);
  gtk_box_append(GTK_BOX(column), buttons);
  picker_ = GTK_POPOVER(gtk_popover_new());
  gtk_popover_set_child(picker_, column);
  // Filled at each opening rather than once, so the picker follows what was typed in the field
  // since.
  g_signal_connect(picker_, "show", G_CALLBACK(pickerShown), this);
  return GTK_WIDGET(picker_);
}

// The picker opens at the time the field names, or at now on the user's clock.
void LogADiffDialog::showPick() {
  const LogADiffForm::Ledger ledger = ledger_();
  const WhenPick pick = WhenPick::shown(text(at_.entry), ledger.now, ledger.calendar);
  // Midnight only completes the value, since the calendar needs just the date. UTC has no clock
  // changes, so midnight exists on each day and the date stays as given; the hour and minute go to
  // the spin buttons instead.
  platform::Handle<GDateTime, g_date_time_unref> day(
      g_date_time_new_utc(static_cast<gint>(pick.minute.year()), pick.minute.month(), pick.minute.day(), 0, 0, 0));
  gtk_calendar_select_day(day_, day.get());
  gtk_spin_button_set_value(hour_, pick.minute.hour());
  gtk_spin_button_set_value(minute_, pick.minute.minute());
}

void LogADiffDialog::usePick() {
  // GTK hands over a reference to the date, which the handle releases at the end of the method.
  platform::Handle<GDateTime, g_date_time_unref> day(gtk_calendar_get_date(day_));
  // Only year, month and day come from the calendar's value; its time of day is ignored in favour
  // of the two spin buttons.
  const WhenPick pick{absl::CivilMinute(
      g_date_time_get_year(day.get()), g_date_time_get_month(day.get()), g_date_time_get_day_of_month(day.get()),
      gtk_spin_button_get_value_as_int(hour_), gtk_spin_button_get_value_as_int(minute_))};
  gtk_editable_set_text(GTK_EDITABLE(at_.entry), pick.text().c_str());
  gtk_popover_popdown(picker_);
}

// Gathers the controls as they stand and judges nothing: texts are passed as typed, and the errors
// come from LogADiffForm::save(). Fields hidden by showKind() are read as well.
LogADiffForm LogADiffDialog::form() const {
  LogADiffForm typed{.amount = text(amount_.entry),
                     .kind = static_cast<LogADiffForm::Kind>(gtk_drop_down_get_selected(kind_)),
                     .actual = text(actual_.entry),
                     .consideredName = text(consideredName_.entry),
                     .chosenName = text(chosenName_.entry),
                     .label = text(label_.entry),
                     .note = text(note_.entry)};
  for (const auto& [button, key] : categories_) {
    if (gtk_toggle_button_get_active(button)) typed.category = key;
  }
  if (const char* confidence = confidenceNames.at(gtk_drop_down_get_selected(confidence_))) {
    typed.confidence = confidence;
  }
  // An empty field leaves the time unset, which is how the form is told that the Diff happened
  // now.
  if (std::string when = text(at_.entry); !when.empty()) typed.at = std::move(when);
  const guint goal = gtk_drop_down_get_selected(goal_);
  // With two goals, selection 2 gives goals_[1]. Selection 0 is "No goal", and the upper bound
  // also turns away GTK_INVALID_LIST_POSITION, the very large value GTK returns when nothing is
  // selected.
  if (goal > 0 && goal <= goals_.size()) typed.goalId = goals_[goal - 1].id;
  return typed;
}

// A skip spends nothing; a smaller spend says what it was; a swap names both options, the first at the
// amount it would have cost and the one chosen at what was spent.
void LogADiffDialog::showKind() {
  const auto kind = static_cast<LogADiffForm::Kind>(gtk_drop_down_get_selected(kind_));
  const bool swapped = kind == LogADiffForm::Kind::swapped;
  // Hiding the whole box takes the caption and the error along with the entry. The typed text
  // stays in the entry and is there again when the user returns to the kind.
  gtk_widget_set_visible(actual_.box, kind != LogADiffForm::Kind::skipped);
  gtk_widget_set_visible(consideredName_.box, swapped);
  gtk_widget_set_visible(chosenName_.box, swapped);
  const char* actualCaption = swapped ? tr("Price of the option chosen") : tr("Spent");
  gtk_label_set_text(actual_.caption, actualCaption);
  // The name for a screen reader is separate from the visible caption and would otherwise keep the
  // old wording.
  named(GTK_WIDGET(actual_.entry), actualCaption);
}

void LogADiffDialog::save() {
  // Errors of an earlier try go first, so a field corrected since then does not keep its message.
  for (auto& [field, label] : errors_) gtk_widget_set_visible(GTK_WIDGET(label), false);
  auto saved = form().save(ledger_());
  if (!saved) {
    showError(saved.error());
    return;
  }
  // saved_ is a member, so it has to run before the window goes. Destroying the window can delete
  // this dialog, so nothing here may use a member afterwards.
  saved_();
  gtk_window_destroy(window_);
}

void LogADiffDialog::showError(const LogADiffForm::FieldError& error) {
  // An error for a field without a label goes to the general line at the top, with the field's
  // name in front so the user can tell what it is about. Otherwise the place already says so, and
  // the problem is shown alone.
  auto place = errors_.find(error.field);
  GtkLabel* label = place != errors_.end() ? place->second : errors_.at("ledger");
  const std::string shown = place != errors_.end() ? error.problem : error.field + ": " + error.problem;
  gtk_label_set_text(label, shown.c_str());
  gtk_widget_set_visible(GTK_WIDGET(label), true);
}

void LogADiffDialog::kindChanged(GObject*, GParamSpec*, gpointer self) {
  static_cast<LogADiffDialog*>(self)->showKind();
}

void LogADiffDialog::saveClicked(GtkButton*, gpointer self) { static_cast<LogADiffDialog*>(self)->save(); }

void LogADiffDialog::pickerShown(GtkPopover*, gpointer self) { static_cast<LogADiffDialog*>(self)->showPick(); }

void LogADiffDialog::pickClicked(GtkButton*, gpointer self) { static_cast<LogADiffDialog*>(self)->usePick(); }

void LogADiffDialog::nowClicked(GtkButton*, gpointer self) {
  auto* dialog = static_cast<LogADiffDialog*>(self);
  // Clears the field instead of writing the current time into it, so the moment is not fixed when
  // the button is pressed.
  gtk_editable_set_text(GTK_EDITABLE(dialog->at_.entry), "");
  gtk_popover_popdown(dialog->picker_);
}

}  // namespace sparefold::app
