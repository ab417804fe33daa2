#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "sparefold/host/CommandError.h"

namespace sparefold::host {

// The systemd user units that merge a joined shared folder by themselves: the path unit "U.path" watches
// the folder and starts the oneshot service "U.service", which runs "sparefold --data-dir D sync now
// --settle 1", U = "com.sparefold.F.sync" for the data folder D of tag F (as its notification timers
// are named). While the service waits out its second, every further change of the folder only joins the
// start already queued, so a burst of files the engine brings is one merge. The path unit also sees
// this machine's own file being rewritten; the merge it starts then finds no other file changed.
class SyncWatch {
 public:
  static constexpr std::string_view label = "com.sparefold.sync";

  struct Settings {
    std::filesystem::path unitsFolder;  // $XDG_CONFIG_HOME/systemd/user
    std::string program;                // the sparefold that merges, by its absolute path
    std::filesystem::path dataFolder;   // absolute
    std::string folderTag;              // the data folder's tag (UserTimers::folderTag)
  };

  static Settings forThisUser(const std::filesystem::path& dataFolder);

  // The terminal program the watch runs when `running` (absolute) joins the folder: itself when it is
  // `sparefold`; for another of ours (the window), the `sparefold` beside it (an installation), else
  // the build tree's, else the installed one. A unit naming the window would open it at every change.
  [[nodiscard]] static std::string terminalProgram(const std::filesystem::path& running);

  explicit SyncWatch(Settings settings) : settings_(std::move(settings)) {}

  // "com.sparefold.F.sync".
  [[nodiscard]] std::string unitLabel() const;
  [[nodiscard]] std::string pathUnit(const std::filesystem::path& sharedFolder) const;
  [[nodiscard]] std::string serviceUnit() const;

  // Writes both units for `sharedFolder` and starts watching it. When the user's manager cannot be
  // reached, says so and writes nothing: "sparefold sync now" still merges by hand.
  [[nodiscard]] std::expected<void, CommandError> watch(const std::filesystem::path& sharedFolder) const;
  // Stops the watch and removes both units; none written is no failure.
  [[nodiscard]] std::expected<void, CommandError> stop() const;

 private:
  [[nodiscard]] std::filesystem::path unitPath(std::string_view suffix) const;

  Settings settings_;
};

}  // namespace sparefold::host
