/*
 * Builds the preferences window and keeps its controls in step with what is stored. open() makes
 * the object, hangs it on its GtkWindow so both end together, fills it and presents it. A change
 * travels from a signal handler to PreferencesModel and then, as a rule, to settled(), which
 * clears old errors, shows a new one and rereads the stored values. show() sets the controls under
 * `showing_`, which the handlers of the switches and size buttons check, so that a refill is not
 * taken for a user's change. errors_ and controls_, keyed by field name, lead a refusal to its
 * label and control.
 */
#include "sparefold/app/PreferencesWindow.h"

#include <string.h>  // NOLINT(modernize-deprecated-headers): explicit_bzero() is glibc's, declared in <string.h> only

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "sparefold/platform/Handles.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

using documents::TextSizePreference;
using translation::tr;
using translation::translatable;
using translation::trf;
using translation::trnf;

// The titles are marked for translation here but stay untranslated; textSizeRow() puts them
// through tr() when it makes the buttons, in this array's order.
struct TextSizeChoice {
  TextSizePreference size;
  const char* title;
};
// TRANSLATORS: the widgets' text sizes, on four buttons side by side.
constexpr std::array<TextSizeChoice, 4> textSizeChoices{{{TextSizePreference::smaller, translatable("Smaller")},
                                                         {TextSizePreference::standard, translatable("Standard")},
                                                         {TextSizePreference::larger, translatable("Larger")},
                                                         {TextSizePreference::largest, translatable("Largest")}}};

// Gives a control the name assistive tools read out, for the spin button and the icon button that
// carry no label. The property list has to end with -1.
void named(GtkWidget* widget, const char* name) {
  gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_LABEL, name, -1);
}

GtkWidget* group(const char* title, const char* description) {
  GtkWidget* made = adw_preferences_group_new();
  adw_preferences_group_set_title(ADW_PREFERENCES_GROUP(made), title);
  if (description != nullptr) adw_preferences_group_set_description(ADW_PREFERENCES_GROUP(made), description);
  return made;
}

GtkWidget* row(const char* title, const char* subtitle = nullptr) {
  GtkWidget* made = adw_action_row_new();
  adw_preferences_row_set_title(ADW_PREFERENCES_ROW(made), title);
  if (subtitle != nullptr) adw_action_row_set_subtitle(ADW_ACTION_ROW(made), subtitle);
  return made;
}

// A row whose switch is the row's own: activating the row flips it, and the row's title names it.
GtkWidget* switchRow(const char* title, const char* subtitle, GtkSwitch** control) {
  GtkWidget* made = row(title, subtitle);
  GtkWidget* toggle = gtk_switch_new();
  gtk_widget_set_valign(toggle, GTK_ALIGN_CENTER);
  adw_action_row_add_suffix(ADW_ACTION_ROW(made), toggle);
  adw_action_row_set_activatable_widget(ADW_ACTION_ROW(made), toggle);
  *control = GTK_SWITCH(toggle);
  return made;
}

GtkWidget* button(const char* label, GCallback clicked, gpointer self) {
  GtkWidget* made = gtk_button_new_with_label(label);
  gtk_widget_set_halign(made, GTK_ALIGN_END);
  gtk_widget_set_margin_top(made, 12);
  g_signal_connect(made, "clicked", clicked, self);
  return made;
}

GtkWidget* entryRow(const char* title, const char* subtitle, GtkEntry** entry) {
  GtkWidget* made = row(title, subtitle);
  GtkWidget* field = gtk_entry_new();
  gtk_widget_set_valign(field, GTK_ALIGN_CENTER);
  // Six characters fit both short uses, "HH:MM" with five and a currency code with three;
  // syncGroup() widens its own entry to 16.
  gtk_editable_set_width_chars(GTK_EDITABLE(field), 6);
  adw_action_row_add_suffix(ADW_ACTION_ROW(made), field);
  adw_action_row_set_activatable_widget(ADW_ACTION_ROW(made), field);
  *entry = GTK_ENTRY(field);
  return made;
}

// A passcode copied once from its entry, which is emptied at once, and wiped from memory once used.
class TypedPasscode {
 public:
  // The copy comes first: the text belongs to the entry, and setting it to "" replaces what the
  // pointer refers to.
  explicit TypedPasscode(GtkPasswordEntry* entry) : text_(gtk_editable_get_text(GTK_EDITABLE(entry))) {
    gtk_editable_set_text(GTK_EDITABLE(entry), "");
  }
  TypedPasscode(const TypedPasscode&) = delete;
  TypedPasscode& operator=(const TypedPasscode&) = delete;
  ~TypedPasscode() { explicit_bzero(text_.data(), text_.size()); }

  // The view is valid only while this object lives, so the object has to be a named local through
  // the call that uses it.
  [[nodiscard]] std::string_view text() const { return text_; }

 private:
  std::string text_;
};

// What the confirmation of a currency change says: the change, then what it drops or leaves alone.
std::string currencyChangeBody(const host::CurrencyChange::Preview& preview) {
  // TRANSLATORS: {0} is the currency's code (USD), {1} how many digits it has after the decimal point (English
  // says "digits" for one as well).
  const auto withDigits = [](const std::string& code, std::int64_t digits) {
    // The digits go in twice: as the count that picks the plural form and as the text for {1}.
    // With USD at 2 digits and JPY at 0 the English body opens "USD (2 digits) to JPY (0 digits):
    // every amount keeps its face value"; each consequence then follows on a bulleted line of its
    // own.
    return trnf("{0} ({1} digits)", "{0} ({1} digits)", static_cast<unsigned long>(digits),
                {code, std::to_string(digits)});
  };
  // TRANSLATORS: {0} is the ledger's currency now, {1} the new one, each with its digits ("USD (2 digits)").
  std::string body = trf("{0} to {1}: every amount keeps its face value, no exchange rate applies.",
                         {withDigits(preview.from, preview.fromDigits), withDigits(preview.to, preview.toDigits)});
  for (const std::string& line : preview.consequences) body += "\n• " + line;
  return body + "\n\n" + tr("The ledger as it is now is kept, and Undo puts it back.");
}

}  // namespace

constexpr const char* preferencesKey = "sparefold-preferences";

// The new object is owned by its GtkWindow: it is stored as the window's data, and GObject runs
// the deleter when the window is finalized. The caller gets the plain GtkWindow back and reaches
// the object through refreshIn().
GtkWindow* PreferencesWindow::open(GtkWindow* parent, LedgerNow ledger) {
  auto* preferences = new PreferencesWindow(parent, std::move(ledger));
  g_object_set_data_full(G_OBJECT(preferences->window_), preferencesKey, preferences,
                         [](gpointer data) { delete static_cast<PreferencesWindow*>(data); });
  preferences->refresh();
  gtk_window_present(preferences->window_);
  return preferences->window_;
}

// `window` has to be one that open() returned: the object is looked up by preferencesKey and used
// unchecked, and other windows have no such data.
void PreferencesWindow::refreshIn(GtkWindow* window) {
  static_cast<PreferencesWindow*>(g_object_get_data(G_OBJECT(window), preferencesKey))->refresh();
}

// `ledger` is a function, called afresh before each read or change, so the window works on the
// ledger as it is at that moment.
PreferencesWindow::PreferencesWindow(GtkWindow* parent, LedgerNow ledger)
    : ledger_(std::move(ledger)), window_(GTK_WINDOW(adw_preferences_window_new())) {
  gtk_window_set_title(window_, tr("Preferences"));
  gtk_window_set_transient_for(window_, parent);
  gtk_window_set_modal(window_, true);
  gtk_window_set_destroy_with_parent(window_, true);
  gtk_window_set_default_size(window_, 560, 760);
  GtkWidget* page = adw_preferences_page_new();
  adw_preferences_page_set_title(ADW_PREFERENCES_PAGE(page), tr("Preferences"));
  adw_preferences_page_set_icon_name(ADW_PREFERENCES_PAGE(page), "preferences-system-symbolic");
  // The list is evaluated left to right, and the calls fill the control and label members as they
  // go. The "ledger" label has to be among them, as showError() falls back to it with at().
  for (GtkWidget* each : {errorPlace("ledger"), widgetsGroup(), currencyGroup(), lockOffGroup(), lockOnGroup(),
                          remindersGroup(), syncGroup()}) {
    if (ADW_IS_PREFERENCES_GROUP(each)) {
      adw_preferences_page_add(ADW_PREFERENCES_PAGE(page), ADW_PREFERENCES_GROUP(each));
    } else {
      // The refusals no field owns (the documents in the way) head the page.
      GtkWidget* holder = adw_preferences_group_new();
      adw_preferences_group_add(ADW_PREFERENCES_GROUP(holder), each);
      adw_preferences_page_add(ADW_PREFERENCES_PAGE(page), ADW_PREFERENCES_GROUP(holder));
    }
  }
  adw_preferences_window_add(ADW_PREFERENCES_WINDOW(window_), ADW_PREFERENCES_PAGE(page));
  nameControls();
}

// Maps a field to the control showError() focuses, so it has to run after the groups are built.
// The text size has four buttons for one field, and the first in textSizes_ stands for them.
// "changed" is this window's own name for the new passcode while the lock is on. "ledger" has no
// entry, so an error there moves no focus.
void PreferencesWindow::nameControls() {
  controls_ = {{std::string(PreferencesModel::textSizeField), GTK_WIDGET(textSizes_.begin()->second)},
               {std::string(PreferencesModel::countdownField), GTK_WIDGET(countdown_)},
               {std::string(PreferencesModel::newPasscodeField), GTK_WIDGET(newPasscode_)},
               {std::string(PreferencesModel::againField), GTK_WIDGET(newAgain_)},
               {std::string(PreferencesModel::passcodeField), GTK_WIDGET(current_)},
               {"changed", GTK_WIDGET(changed_)},
               {std::string(PreferencesModel::everyField), GTK_WIDGET(everyNDays_)},
               {std::string(PreferencesModel::timeField), GTK_WIDGET(reminderTime_)},
               {std::string(PreferencesModel::notificationsField), GTK_WIDGET(notifications_)},
               {std::string(PreferencesModel::currencyField), GTK_WIDGET(currency_)},
               {std::string(PreferencesModel::syncFolderField), GTK_WIDGET(syncFolder_)}};
}

// Makes a hidden label and registers it under `field`, where showError() looks it up;
// clearErrors() hides it again. A field name can have one label, since a second call with the same
// name would replace the first in errors_.
GtkWidget* PreferencesWindow::errorPlace(std::string_view field) {
  GtkWidget* label = gtk_label_new("");
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  gtk_label_set_wrap(GTK_LABEL(label), true);
  gtk_widget_set_margin_top(label, 6);
  gtk_widget_add_css_class(label, "error");
  gtk_widget_set_visible(label, false);
  errors_[std::string(field)] = GTK_LABEL(label);
  return label;
}

// The four sizes side by side, one of them pressed, as the widgets' text size is one of them.
GtkWidget* PreferencesWindow::textSizeRow() {
  GtkWidget* made = row(tr("Text size"));
  GtkWidget* sizes = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  gtk_widget_add_css_class(sizes, "linked");
  gtk_widget_set_valign(sizes, GTK_ALIGN_CENTER);
  // The first button leads the group the other three join, which makes GTK release the pressed one
  // when another is pressed.
  GtkToggleButton* first = nullptr;
  for (const TextSizeChoice& choice : textSizeChoices) {
    GtkWidget* size = gtk_toggle_button_new_with_label(tr(choice.title));
    if (first != nullptr) gtk_toggle_button_set_group(GTK_TOGGLE_BUTTON(size), first);
    first = first != nullptr ? first : GTK_TOGGLE_BUTTON(size);
    g_signal_connect(size, "toggled", G_CALLBACK(textSizeToggled), this);
    textSizes_[choice.size] = GTK_TOGGLE_BUTTON(size);
    gtk_box_append(GTK_BOX(sizes), size);
  }
  adw_action_row_add_suffix(ADW_ACTION_ROW(made), sizes);
  return made;
}

GtkWidget* PreferencesWindow::widgetsGroup() {
  GtkWidget* made = group(tr("Widgets"), tr("How the desktop widgets show the ledger, in a text size of your own"));
  adw_preferences_group_add(ADW_PREFERENCES_GROUP(made), textSizeRow());
  adw_preferences_group_add(ADW_PREFERENCES_GROUP(made), errorPlace(PreferencesModel::textSizeField));
  adw_preferences_group_add(ADW_PREFERENCES_GROUP(made), switchRow(tr("Countdown to the next check-in"),
                                                                   tr("Shown on the This Week widget"), &countdown_));
  // Connected after switchRow() has filled countdown_, and on "notify::active", so that a flip by
  // mouse, keyboard or the row itself arrives the same way. It fires for flips made in code too,
  // hence `showing_`.
  g_signal_connect(countdown_, "notify::active", G_CALLBACK(countdownSwitched), this);
  adw_preferences_group_add(ADW_PREFERENCES_GROUP(made), errorPlace(PreferencesModel::countdownField));
  return made;
}

GtkWidget* PreferencesWindow::passcodeRow(const char* title, GtkPasswordEntry** entry) {
  GtkWidget* made = row(title);
  GtkWidget* field = gtk_password_entry_new();
  gtk_widget_set_valign(field, GTK_ALIGN_CENTER);
  adw_action_row_add_suffix(ADW_ACTION_ROW(made), field);
  adw_action_row_set_activatable_widget(ADW_ACTION_ROW(made), field);
  *entry = GTK_PASSWORD_ENTRY(field);
  return made;
}

// Both lock groups are built once and kept in lockOff_ and lockOn_; show() makes visible the one
// that fits the lock's state. The length and equality of the two entries are not checked here: a
// refusal comes back from PreferencesModel.
GtkWidget* PreferencesWindow::lockOffGroup() {
  lockOff_ = group(tr("App Lock"),
                   tr("With a passcode of at least four characters, Sparefold opens only once it is given, and the "
                      "widgets, the voice answers and the notifications show no amount while it is locked."));
  AdwPreferencesGroup* made = ADW_PREFERENCES_GROUP(lockOff_);
  adw_preferences_group_add(made, passcodeRow(tr("New passcode"), &newPasscode_));
  adw_preferences_group_add(made, passcodeRow(tr("The same passcode again"), &newAgain_));
  adw_preferences_group_add(made, errorPlace(PreferencesModel::newPasscodeField));
  adw_preferences_group_add(made, errorPlace(PreferencesModel::againField));
  adw_preferences_group_add(made, button(tr("Turn the Lock On"), G_CALLBACK(turnOnClicked), this));
  return lockOff_;
}

// The current passcode's entry serves both buttons: turning the lock off reads it alone, changing
// the passcode reads it with the two below. TypedPasscode empties it either way, so it has to be
// typed again after a refusal.
GtkWidget* PreferencesWindow::lockOnGroup() {
  lockOn_ = group(tr("App Lock"),
                  tr("The lock is on: Sparefold asks for the passcode when it opens, and the widgets, the voice "
                     "answers and the notifications show no amount while it is locked."));
  AdwPreferencesGroup* made = ADW_PREFERENCES_GROUP(lockOn_);
  adw_preferences_group_add(made, passcodeRow(tr("Current passcode"), &current_));
  adw_preferences_group_add(made, errorPlace(PreferencesModel::passcodeField));
  adw_preferences_group_add(made, button(tr("Turn the Lock Off"), G_CALLBACK(turnOffClicked), this));
  adw_preferences_group_add(made, passcodeRow(tr("A new passcode"), &changed_));
  adw_preferences_group_add(made, passcodeRow(tr("The new passcode again"), &changedAgain_));
  // The new passcode's refusals show here while the lock is on; the two groups share their fields.
  adw_preferences_group_add(made, errorPlace("changed"));
  adw_preferences_group_add(made, button(tr("Change the Passcode"), G_CALLBACK(changePasscodeClicked), this));
  return lockOn_;
}

// The days and the time are not watched: editing them saves nothing until the button is pressed or
// the reminder switch is flipped, both of which save the switch, days and time together. The
// notifications switch is separate and acts at once.
GtkWidget* PreferencesWindow::remindersGroup() {
  GtkWidget* made = group(tr("Reminders and Notifications"), nullptr);
  AdwPreferencesGroup* reminders = ADW_PREFERENCES_GROUP(made);
  adw_preferences_group_add(reminders, switchRow(tr("Remind me to log a Diff"), nullptr, &reminders_));
  g_signal_connect(reminders_, "notify::active", G_CALLBACK(remindersSwitched), this);
  GtkWidget* every = row(tr("Every"), tr("days after the last Diff, 1 to 7"));
  GtkWidget* days = gtk_spin_button_new_with_range(1, 7, 1);
  gtk_widget_set_valign(days, GTK_ALIGN_CENTER);
  named(days, tr("Days after the last Diff"));
  adw_action_row_add_suffix(ADW_ACTION_ROW(every), days);
  everyNDays_ = GTK_SPIN_BUTTON(days);
  adw_preferences_group_add(reminders, every);
  adw_preferences_group_add(reminders, errorPlace(PreferencesModel::everyField));
  adw_preferences_group_add(reminders, entryRow(tr("Reminder time"), tr("HH:MM, your local time"), &reminderTime_));
  adw_preferences_group_add(reminders, errorPlace(PreferencesModel::timeField));
  adw_preferences_group_add(reminders, button(tr("Save the Reminder"), G_CALLBACK(saveRemindersClicked), this));
  adw_preferences_group_add(
      reminders, switchRow(tr("Schedule notifications"),
                           tr("The reminder, each check-in, Sunday's recap, as your own timers"), &notifications_));
  g_signal_connect(notifications_, "notify::active", G_CALLBACK(notificationsSwitched), this);
  adw_preferences_group_add(reminders, errorPlace(PreferencesModel::notificationsField));
  return made;
}

// Enter in the entry and a click on the button run the same handler, which uses `self` alone and
// so doesn't depend on which widget sent the signal. Neither changes the currency by itself: they
// lead to the confirmation in askCurrency().
GtkWidget* PreferencesWindow::currencyGroup() {
  GtkWidget* made = group(
      tr("Currency"), tr("Every amount is re-expressed in the new currency's smallest unit, keeping its face value: "
                         "no exchange rate applies."));
  GtkWidget* shown = row(tr("The ledger's currency"));
  GtkWidget* code = gtk_label_new("");
  gtk_widget_add_css_class(code, "dim-label");
  adw_action_row_add_suffix(ADW_ACTION_ROW(shown), code);
  currencyShown_ = GTK_LABEL(code);
  adw_preferences_group_add(ADW_PREFERENCES_GROUP(made), shown);
  adw_preferences_group_add(ADW_PREFERENCES_GROUP(made),
                            entryRow(tr("New currency code"), tr("Three letters, such as EUR or JPY"), &currency_));
  g_signal_connect(currency_, "activate", G_CALLBACK(currencyClicked), this);
  adw_preferences_group_add(ADW_PREFERENCES_GROUP(made), errorPlace(PreferencesModel::currencyField));
  adw_preferences_group_add(ADW_PREFERENCES_GROUP(made),
                            button(tr("Change the Currency…"), G_CALLBACK(currencyClicked), this));
  return made;
}

// Typing or choosing a folder only fills the entry; Enter or the Join button does the joining.
// leave_ is kept as a field because show() makes it usable only while a folder is joined.
GtkWidget* PreferencesWindow::syncGroup() {
  GtkWidget* made =
      group(tr("Sync"), tr("A folder your sync engine (Syncthing, Nextcloud, a network share) keeps the same on your "
                           "machines: each writes its own file there after every change, and merges the others'."));
  AdwPreferencesGroup* sync = ADW_PREFERENCES_GROUP(made);
  GtkWidget* shown = row(tr("Shared folder"));
  syncShown_ = ADW_ACTION_ROW(shown);
  leave_ = gtk_button_new_with_label(tr("Leave"));
  gtk_widget_set_valign(leave_, GTK_ALIGN_CENTER);
  gtk_widget_set_tooltip_text(leave_, tr("Leave the shared folder: this machine's file stays there for the others"));
  g_signal_connect(leave_, "clicked", G_CALLBACK(leaveClicked), this);
  adw_action_row_add_suffix(syncShown_, leave_);
  adw_preferences_group_add(sync, shown);
  GtkWidget* typed = entryRow(tr("Folder to join"), tr("Its path, or choose it"), &syncFolder_);
  gtk_editable_set_width_chars(GTK_EDITABLE(syncFolder_), 16);
  GtkWidget* choose = gtk_button_new_from_icon_name("folder-open-symbolic");
  gtk_widget_set_valign(choose, GTK_ALIGN_CENTER);
  gtk_widget_set_tooltip_text(choose, tr("Choose the folder"));
  named(choose, tr("Choose the folder"));
  g_signal_connect(choose, "clicked", G_CALLBACK(chooseFolderClicked), this);
  adw_action_row_add_suffix(ADW_ACTION_ROW(typed), choose);
  g_signal_connect(syncFolder_, "activate", G_CALLBACK(joinClicked), this);
  adw_preferences_group_add(sync, typed);
  adw_preferences_group_add(sync, errorPlace(PreferencesModel::syncFolderField));
  adw_preferences_group_add(sync, button(tr("Join the Folder"), G_CALLBACK(joinClicked), this));
  return made;
}

// Setting a switch or toggle to a new state from here fires the same signal as a user's flip. With
// `showing_` true the handlers return at once; without it, filling in a stored "on" would write it
// straight back, and settled() would call show() again. The entries for a new currency and a
// folder are left alone, so a refused text stays there to be corrected.
void PreferencesWindow::show(const PreferencesModel::Shown& shown) {
  showing_ = true;
  gtk_toggle_button_set_active(textSizes_.at(shown.textSize), true);
  gtk_switch_set_active(countdown_, shown.showCountdown);
  gtk_widget_set_visible(lockOff_, !shown.lockOn);
  gtk_widget_set_visible(lockOn_, shown.lockOn);
  gtk_switch_set_active(reminders_, shown.remindersOn);
  gtk_spin_button_set_value(everyNDays_, static_cast<double>(shown.everyNDays));
  gtk_editable_set_text(GTK_EDITABLE(reminderTime_), shown.reminderTime.c_str());
  gtk_switch_set_active(notifications_, shown.notificationsScheduled);
  gtk_label_set_text(currencyShown_, shown.currency.c_str());
  adw_action_row_set_subtitle(syncShown_, shown.syncFolder ? shown.syncFolder->c_str() : tr("None joined"));
  gtk_widget_set_sensitive(leave_, shown.syncFolder.has_value());
  showing_ = false;
}

// Unlike settled(), it reports a failed read; the controls then keep what they had, and errors
// already on show are not cleared.
void PreferencesWindow::refresh() {
  auto shown = PreferencesModel::read(ledger_());
  if (!shown) {
    showError(shown.error());
    return;
  }
  show(*shown);
}

void PreferencesWindow::clearErrors() {
  for (auto& [field, label] : errors_) gtk_widget_set_visible(GTK_WIDGET(label), false);
}

// Finds the label by field name, with the page's "ledger" label for names that have none. Two
// differing new passcodes, for example, come back under againField. With the lock off, that label
// and newAgain_ are used; with the lock on the name becomes "changed", so the label in the lock's
// group shows the problem and changed_ takes the focus.
void PreferencesWindow::showError(const PreferencesModel::FieldError& error) {
  std::string field = error.field;
  // While the lock is on, a new passcode's refusals show beside the entries that change it.
  if (gtk_widget_get_visible(lockOn_) &&
      (field == PreferencesModel::newPasscodeField || field == PreferencesModel::againField)) {
    field = "changed";
  }
  auto place = errors_.find(field);
  GtkLabel* label = place != errors_.end() ? place->second : errors_.at("ledger");
  gtk_label_set_text(label, error.problem.c_str());
  gtk_widget_set_visible(GTK_WIDGET(label), true);
  // The field refused takes the focus, which scrolls it into view to be put right.
  if (auto control = controls_.find(field); control != controls_.end()) gtk_widget_grab_focus(control->second);
}

// The common end of a change already tried. Old errors go first, so a new one is not hidden with
// them; then the stored values are read back whether it worked or not, which returns a refused
// switch to its stored position. A failed read leaves the controls untouched. The result is about
// the change, not the read.
bool PreferencesWindow::settled(const std::expected<void, PreferencesModel::FieldError>& done) {
  clearErrors();
  if (!done) showError(done.error());
  auto shown = PreferencesModel::read(ledger_());
  if (shown) show(*shown);
  return done.has_value();
}

// Pressing one size releases another, so "toggled" arrives twice: going from Standard to Larger,
// the release of Standard is ignored as inactive, and the press of Larger is looked up in
// textSizes_ and written once.
void PreferencesWindow::textSizeToggled(GtkToggleButton* button, gpointer self) {
  auto* window = static_cast<PreferencesWindow*>(self);
  if (window->showing_ || !gtk_toggle_button_get_active(button)) return;
  for (const auto& [size, check] : window->textSizes_) {
    if (check == button) window->settled(PreferencesModel::setTextSize(window->ledger_(), size));
  }
}

void PreferencesWindow::countdownSwitched(GObject*, GParamSpec*, gpointer self) {
  auto* window = static_cast<PreferencesWindow*>(self);
  if (window->showing_) return;
  window->settled(PreferencesModel::setShowCountdown(window->ledger_(), gtk_switch_get_active(window->countdown_)));
}

// The lock on (or a new passcode) locks the main window at once; this window goes with what it showed.
void PreferencesWindow::turnOnClicked(GtkButton*, gpointer self) {
  auto* window = static_cast<PreferencesWindow*>(self);
  const TypedPasscode passcode(window->newPasscode_);
  const TypedPasscode again(window->newAgain_);
  auto on = PreferencesModel::turnLockOn(window->ledger_(), passcode.text(), again.text());
  // Destroying the window can free `window` with it, so this has to be the last use of it. The two
  // passcodes are wiped after that, from strings of their own.
  if (window->settled(on)) gtk_window_destroy(window->window_);
}

// The window stays open here: on success settled() rereads the lock and show() swaps the lock-on
// group for the lock-off one.
void PreferencesWindow::turnOffClicked(GtkButton*, gpointer self) {
  auto* window = static_cast<PreferencesWindow*>(self);
  const TypedPasscode passcode(window->current_);
  auto off = PreferencesModel::turnLockOff(window->ledger_(), passcode.text());
  window->settled(off);
}

void PreferencesWindow::changePasscodeClicked(GtkButton*, gpointer self) {
  auto* window = static_cast<PreferencesWindow*>(self);
  const TypedPasscode current(window->current_);
  const TypedPasscode passcode(window->changed_);
  const TypedPasscode again(window->changedAgain_);
  auto changed = PreferencesModel::changePasscode(window->ledger_(), current.text(), passcode.text(), again.text());
  // Success skips settled(), since the window goes and nothing is left to refill; `window` must
  // not be used after the destroy, hence the return. A refusal goes through settled() and appears
  // at "changed" or beside the current passcode.
  if (changed) {
    gtk_window_destroy(window->window_);
    return;
  }
  window->settled(changed);
}

// Saves the switch, days and time as one. The reminder can be saved and its timers still refused;
// that refusal is shown after settled(), which would otherwise hide it along with the old errors.
void PreferencesWindow::saveReminders() {
  clearErrors();
  auto changed = PreferencesModel::setReminders(ledger_(), gtk_switch_get_active(reminders_),
                                                gtk_spin_button_get_value_as_int(everyNDays_),
                                                gtk_editable_get_text(GTK_EDITABLE(reminderTime_)));
  if (!changed) {
    settled(std::unexpected(changed.error()));
    return;
  }
  settled({});
  if (changed->notScheduled) showError(*changed->notScheduled);
}

void PreferencesWindow::remindersSwitched(GObject*, GParamSpec*, gpointer self) {
  auto* window = static_cast<PreferencesWindow*>(self);
  if (!window->showing_) window->saveReminders();
}

void PreferencesWindow::saveRemindersClicked(GtkButton*, gpointer self) {
  auto* window = static_cast<PreferencesWindow*>(self);
  // Saving sets the reminder: it is on from then on.
  window->showing_ = true;
  // Flipping the switch from off to on would run remindersSwitched() and save once already; with
  // `showing_` set, the one save is the call below.
  gtk_switch_set_active(window->reminders_, true);
  window->showing_ = false;
  window->saveReminders();
}

void PreferencesWindow::notificationsSwitched(GObject*, GParamSpec*, gpointer self) {
  auto* window = static_cast<PreferencesWindow*>(self);
  if (window->showing_) return;
  window->settled(
      PreferencesModel::scheduleNotifications(window->ledger_(), gtk_switch_get_active(window->notifications_)));
}

void PreferencesWindow::currencyClicked(GtkButton*, gpointer self) {
  static_cast<PreferencesWindow*>(self)->askCurrency();
}

// The change is shown first, with what it drops or leaves alone, and made only once confirmed.
void PreferencesWindow::askCurrency() {
  clearErrors();
  auto preview = PreferencesModel::previewCurrency(ledger_(), gtk_editable_get_text(GTK_EDITABLE(currency_)));
  if (!preview) {
    showError(preview.error());
    return;
  }
  // TRANSLATORS: {} is the new currency's code (EUR).
  const std::string heading = trf("Keep the Ledger in {}?", {preview->to});
  const std::string body = currencyChangeBody(*preview);
  GtkWidget* dialog = adw_message_dialog_new(window_, heading.c_str(), body.c_str());
  adw_message_dialog_add_response(ADW_MESSAGE_DIALOG(dialog), "cancel", tr("Cancel"));
  adw_message_dialog_add_response(ADW_MESSAGE_DIALOG(dialog), "change", tr("Change the Currency"));
  adw_message_dialog_set_response_appearance(ADW_MESSAGE_DIALOG(dialog), "change", ADW_RESPONSE_DESTRUCTIVE);
  // Enter answers "cancel", and so does closing the dialog, so the change needs its own button
  // pressed.
  adw_message_dialog_set_default_response(ADW_MESSAGE_DIALOG(dialog), "cancel");
  adw_message_dialog_set_close_response(ADW_MESSAGE_DIALOG(dialog), "cancel");
  // The preview has to outlive this function, as the answer comes later. It is moved to the heap
  // after the heading and body have been made from it, and the dialog deletes it at its own end.
  // The answer then applies the very preview that was shown.
  auto* shown = new host::CurrencyChange::Preview(std::move(*preview));
  g_object_set_data_full(G_OBJECT(dialog), "sparefold-currency-change", shown,
                         [](gpointer data) { delete static_cast<host::CurrencyChange::Preview*>(data); });
  g_signal_connect(dialog, "response", G_CALLBACK(+[](AdwMessageDialog* asked, const char* response, gpointer self) {
                     if (std::string_view(response) != "change") return;
                     auto* change = static_cast<host::CurrencyChange::Preview*>(
                         g_object_get_data(G_OBJECT(asked), "sparefold-currency-change"));
                     static_cast<PreferencesWindow*>(self)->changeCurrency(*change);
                   }),
                   this);
  gtk_window_present(GTK_WINDOW(dialog));
}

void PreferencesWindow::changeCurrency(const host::CurrencyChange::Preview& preview) {
  if (settled(PreferencesModel::changeCurrency(ledger_(), preview))) {
    gtk_editable_set_text(GTK_EDITABLE(currency_), "");
  }
}

// An empty entry goes on as an empty text, which chooseSyncFolder() refuses; it doesn't count as
// leaving, for which leaveClicked() passes nullopt. The entry is cleared after success alone.
void PreferencesWindow::joinClicked(GtkButton*, gpointer self) {
  auto* window = static_cast<PreferencesWindow*>(self);
  const std::string folder = gtk_editable_get_text(GTK_EDITABLE(window->syncFolder_));
  if (window->settled(PreferencesModel::chooseSyncFolder(window->ledger_(), folder))) {
    gtk_editable_set_text(GTK_EDITABLE(window->syncFolder_), "");
  }
}

void PreferencesWindow::leaveClicked(GtkButton*, gpointer self) {
  auto* window = static_cast<PreferencesWindow*>(self);
  window->settled(PreferencesModel::chooseSyncFolder(window->ledger_(), std::nullopt));
}

// The chooser's reference is not kept in the window: folderChosen() runs for a choice and a cancel
// alike and drops it there, so the object lives until it is answered.
void PreferencesWindow::chooseFolderClicked(GtkButton*, gpointer self) {
  auto* window = static_cast<PreferencesWindow*>(self);
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(tr("Choose the Shared Folder"), window->window_,
                                  GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, tr("_Choose"), tr("_Cancel"));
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), true);
  g_signal_connect(chooser, "response", G_CALLBACK(folderChosen), self);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

// The folder chosen fills the field; joining it stays the user's press of Join.
void PreferencesWindow::folderChosen(GtkNativeDialog* chooser, int response, gpointer self) {
  auto* window = static_cast<PreferencesWindow*>(self);
  if (response == GTK_RESPONSE_ACCEPT) {
    platform::GObjectHandle<GFile> folder(gtk_file_chooser_get_file(GTK_FILE_CHOOSER(chooser)));
    // A folder with no local path gives null here, and the entry keeps its text.
    platform::GTextHandle path(folder ? g_file_get_path(folder.get()) : nullptr);
    if (path) gtk_editable_set_text(GTK_EDITABLE(window->syncFolder_), path.get());
  }
  g_object_unref(chooser);
}

}  // namespace sparefold::app
