#pragma once

#include <adwaita.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/app/LockPage.h"
#include "sparefold/app/LogADiffForm.h"
#include "sparefold/app/WindowLock.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/platform/Handles.h"

namespace sparefold::app {

// The application's one window: This Week, read from the data folder and read again whenever the
// state document changes there (another program's change shows within a second). It writes through
// its Log a Diff dialog only.
class MainWindow {
 public:
  // `preferencesFile` is the suite a saved Diff writes the companions' keys to.
  MainWindow(AdwApplication* application, std::filesystem::path folder, std::filesystem::path preferencesFile);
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
  void notify(const std::string& text);
  // The Log a Diff dialog, unless the lock hides the ledger.
  void logADiff();
  static void logADiffActivated(GSimpleAction* action, GVariant* parameter, gpointer self);

  std::filesystem::path folder_;
  std::filesystem::path preferencesFile_;
  UserCalendar calendar_;
  GtkWindow* window_;  // the application holds it while it is open; null once closed
  AdwToastOverlay* toasts_;
  AdwBin* content_;
  std::vector<std::string> planIds_;
  std::vector<LogADiffForm::GoalChoice> activeGoals_;
  GSimpleAction* logADiffAction_;  // the window's action map holds it
  platform::GObjectHandle<GFileMonitor> monitor_;
  WindowLock lock_;
  LockPage lockPage_;
};

}  // namespace sparefold::app
