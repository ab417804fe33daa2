#pragma once

#include <adwaita.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "sparefold/app/FirstReading.h"
#include "sparefold/app/MainWindow.h"
#include "sparefold/platform/Handles.h"

namespace sparefold::app {

// `sparefold-app`: one instance per session. A second launch hands its links (or a bare activation)
// to the first instance over D-Bus and ends; the first raises its window at that place.
class SparefoldApplication {
 public:
  static constexpr const char* id = "app.sparefold.Sparefold";

  SparefoldApplication();
  SparefoldApplication(const SparefoldApplication&) = delete;
  SparefoldApplication& operator=(const SparefoldApplication&) = delete;

  [[nodiscard]] int run(int argc, char** argv);

 private:
  static gint handleLocalOptions(GApplication* application, GVariantDict* options, gpointer self);
  static void activate(GApplication* application, gpointer self);
  static void open(GApplication* application, GFile** files, gint count, const gchar* hint, gpointer self);
  // The session's first instance begins reading the ledger at once, while the toolkit starts; a later
  // start only hands its links over and reads nothing.
  void beginFirstReading();
  [[nodiscard]] static bool startsFirst();
  [[nodiscard]] std::filesystem::path dataFolder() const;
  MainWindow& window();

  platform::GObjectHandle<AdwApplication> application_;
  std::optional<std::filesystem::path> dataDirectory_;
  std::optional<std::filesystem::path> preferencesFile_;
  std::optional<FirstReading> firstReading_;  // until the first window takes it
  std::unique_ptr<MainWindow> window_;
};

}  // namespace sparefold::app
