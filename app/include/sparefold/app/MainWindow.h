#pragma once

#include <adwaita.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/platform/Handles.h"

namespace sparefold::app {

// The application's one window: This Week, read from the data folder and read again whenever the
// state document changes there (another program's change shows within a second). It only reads.
class MainWindow {
 public:
  MainWindow(AdwApplication* application, std::filesystem::path folder);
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

  std::filesystem::path folder_;
  UserCalendar calendar_;
  GtkWindow* window_;  // the application holds it while it is open; null once closed
  AdwToastOverlay* toasts_;
  AdwBin* content_;
  std::vector<std::string> planIds_;
  platform::GObjectHandle<GFileMonitor> monitor_;
};

}  // namespace sparefold::app
