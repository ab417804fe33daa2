#pragma once

#include <adwaita.h>

#include <functional>
#include <map>
#include <string>

#include "sparefold/app/PreferencesModel.h"

namespace sparefold::app {

// The Preferences window over the main one: the widgets' text size and countdown, the app lock, the
// reminder to log a Diff and the notifications, the ledger's currency, and the folder sync shares. Each change is
// written at once through `PreferencesModel`; a refused one shows its reason under its field and writes nothing.
// Turning the lock on, or changing its passcode, locks the main window, so this one closes.
class PreferencesWindow {
 public:
  using LedgerNow = std::function<PreferencesModel::Ledger()>;

  // Opens the window over `parent`, which owns it, and returns it.
  static GtkWindow* open(GtkWindow* parent, LedgerNow ledger);
  // Shows the settings in `window` (one `open` made) as they are now, after a change made elsewhere.
  static void refreshIn(GtkWindow* window);

  PreferencesWindow(const PreferencesWindow&) = delete;
  PreferencesWindow& operator=(const PreferencesWindow&) = delete;

 private:
  PreferencesWindow(GtkWindow* parent, LedgerNow ledger);

  GtkWidget* textSizeRow();
  GtkWidget* widgetsGroup();
  GtkWidget* lockOffGroup();
  GtkWidget* lockOnGroup();
  GtkWidget* remindersGroup();
  GtkWidget* currencyGroup();
  GtkWidget* syncGroup();
  // A label under a group's rows where the refusals of `field` show.
  GtkWidget* errorPlace(std::string_view field);
  GtkWidget* passcodeRow(const char* title, GtkPasswordEntry** entry);

  // Names the controls whose refusals `errorPlace` shows.
  void nameControls();
  // Sets every control to the settings as they are now, without taking it as a change.
  void show(const PreferencesModel::Shown& shown);
  void refresh();
  void clearErrors();
  void showError(const PreferencesModel::FieldError& error);
  // Shows `done`'s refusal, if any, and the settings as they are then; whether it was written.
  bool settled(const std::expected<void, PreferencesModel::FieldError>& done);

  void saveReminders();
  void askCurrency();
  void changeCurrency(const host::CurrencyChange::Preview& preview);

  static void textSizeToggled(GtkToggleButton* button, gpointer self);
  static void countdownSwitched(GObject* row, GParamSpec* property, gpointer self);
  static void turnOnClicked(GtkButton* button, gpointer self);
  static void turnOffClicked(GtkButton* button, gpointer self);
  static void changePasscodeClicked(GtkButton* button, gpointer self);
  static void remindersSwitched(GObject* row, GParamSpec* property, gpointer self);
  static void saveRemindersClicked(GtkButton* button, gpointer self);
  static void notificationsSwitched(GObject* row, GParamSpec* property, gpointer self);
  static void currencyClicked(GtkButton* button, gpointer self);
  static void joinClicked(GtkButton* button, gpointer self);
  static void leaveClicked(GtkButton* button, gpointer self);
  static void chooseFolderClicked(GtkButton* button, gpointer self);
  static void folderChosen(GtkNativeDialog* chooser, int response, gpointer self);

  LedgerNow ledger_;
  GtkWindow* window_;
  bool showing_ = false;  // the controls are being set to the settings, not changed by the user
  std::map<std::string, GtkLabel*, std::less<>> errors_;
  std::map<std::string, GtkWidget*, std::less<>> controls_;  // what each field's refusal speaks of
  std::map<documents::TextSizePreference, GtkToggleButton*> textSizes_;
  GtkSwitch* countdown_ = nullptr;
  GtkWidget* lockOff_ = nullptr;
  GtkWidget* lockOn_ = nullptr;
  GtkPasswordEntry* newPasscode_ = nullptr;  // turning the lock on
  GtkPasswordEntry* newAgain_ = nullptr;
  GtkPasswordEntry* current_ = nullptr;  // the lock's passcode, to turn it off or change it
  GtkPasswordEntry* changed_ = nullptr;
  GtkPasswordEntry* changedAgain_ = nullptr;
  GtkSwitch* reminders_ = nullptr;
  GtkSpinButton* everyNDays_ = nullptr;
  GtkEntry* reminderTime_ = nullptr;
  GtkSwitch* notifications_ = nullptr;
  GtkEntry* currency_ = nullptr;
  GtkLabel* currencyShown_ = nullptr;
  AdwActionRow* syncShown_ = nullptr;  // the folder joined, as its subtitle
  GtkEntry* syncFolder_ = nullptr;
  GtkWidget* leave_ = nullptr;
};

}  // namespace sparefold::app
