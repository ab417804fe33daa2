#pragma once

#include <adwaita.h>

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/app/CheckInsPage.h"
#include "sparefold/app/FirstReading.h"
#include "sparefold/app/HistoryPage.h"
#include "sparefold/app/LedgerPages.h"
#include "sparefold/app/LockPage.h"
#include "sparefold/app/LogADiffForm.h"
#include "sparefold/app/RecurringPage.h"
#include "sparefold/app/WindowLock.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/platform/Handles.h"

namespace sparefold::app {

// The application's one window: its places (This Week, Goals, Check-ins, Recurring Diffs, History)
// side by side under a switcher in the header bar, read from the data folder and read again whenever
// the state document changes there (another program's change shows within a second). It writes
// through its Log a Diff dialog, the Undo of the last change, its pages' answers and forms, History's
// deleting of a Diff and the feedback link's note of the ask, all through the host's store.
class MainWindow {
 public:
  // `preferencesFile` is the suite a saved Diff writes the companions' keys to; `firstReading`, the
  // ledger's reading begun before the window, shown if the ledger did not change since.
  MainWindow(AdwApplication* application, std::filesystem::path folder, std::filesystem::path preferencesFile,
             std::optional<FirstReading> firstReading = std::nullopt);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  // Whether the user closed it (the application then makes a new one when asked again).
  [[nodiscard]] bool closed() const { return window_ == nullptr; }

  // Brings the window to the front, at the place a link asks for.
  void present();
  void open(std::string_view link);

 private:
  static void folderChanged(GFileMonitor* monitor, GFile* file, GFile* otherFile, GFileMonitorEvent event,
                            gpointer self);
  void reload();
  // The pages of the ledger as it is now: the first reading where it still holds, else a new one.
  [[nodiscard]] std::expected<LedgerPages, std::string> readPages();
  // The pages of the ledger when it reads whole and the lock lets the window show it, else `page` in
  // their place (none: the caller puts its own page there).
  void showLedger(bool shown, GtkWidget* page = nullptr);
  static void switcherMoved(GObject* switcher, GParamSpec* property, gpointer self);
  void fillShownPlace();
  static void placeShown(GObject* places, GParamSpec* property, gpointer self);
  void notify(const std::string& text);
  [[nodiscard]] LogADiffForm::Ledger ledgerNow() const;
  // The feedback link's page; opening it is the answer to the ask, noted as `sparefold open` notes it.
  void sendFeedback();
  void undoLastChange();
  // Deletes the Diff from History, with Undo offered beside what was deleted.
  void deleteDiff(const std::string& decisionId);
  static void undoActivated(GSimpleAction* action, GVariant* parameter, gpointer self);
  static void showPlaceActivated(GSimpleAction* action, GVariant* place, gpointer self);
  // The Log a Diff dialog, unless the lock hides the ledger's amounts.
  void logADiff();
  static void logADiffActivated(GSimpleAction* action, GVariant* parameter, gpointer self);
  // The Preferences window, while the lock lets the window show the ledger.
  static void preferencesActivated(GSimpleAction* action, GVariant* parameter, gpointer self);

  std::filesystem::path folder_;
  std::filesystem::path preferencesFile_;
  UserCalendar calendar_;
  GtkWindow* window_;  // the application holds it while it is open; null once closed
  AdwToastOverlay* toasts_;
  AdwBin* content_;                               // the places, or the page shown instead of them
  platform::GObjectHandle<AdwViewStack> places_;  // held while another page stands in for it
  AdwBin* weekPage_;
  AdwBin* goalsPage_;
  std::unique_ptr<CheckInsPage> checkInsPage_;
  std::unique_ptr<RecurringPage> recurringPage_;
  HistoryPage historyPage_;
  AdwViewSwitcherTitle* switcher_;
  AdwViewSwitcherBar* switcherBar_;
  std::vector<std::string> planIds_;
  std::vector<LogADiffForm::GoalChoice> activeGoals_;
  GSimpleAction* logADiffAction_;  // the window's action map holds it, as it holds the one below
  GSimpleAction* undoAction_;
  GSimpleAction* preferencesAction_;
  GtkWindow* preferences_ = nullptr;  // the Preferences window while it is open
  platform::GObjectHandle<GFileMonitor> monitor_;
  WindowLock lock_;
  LockPage lockPage_;
  std::optional<FirstReading> firstReading_;  // until the first reload takes it
  std::optional<LedgerPages> read_;           // the last reading, for the places not yet built from it
  std::set<std::string, std::less<>> stalePlaces_;
};

}  // namespace sparefold::app
