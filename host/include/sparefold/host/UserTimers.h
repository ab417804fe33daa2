#pragma once

#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/host/CommandError.h"
#include "sparefold/host/ScheduledNotice.h"

namespace sparefold::host {

// The notices of one data folder as systemd user timers: the notice labelled "com.sparefold.N" is the
// unit label U = "com.sparefold.F.N", F the folder's tag, and so the timer "U.timer", which starts
// the service "U.service" at the notice's time; the service runs the notification helper with "--post
// --label U", which posts the notice and then removes the timer file it is given as "--plist" and
// disables the timer. Only units of this folder's tag are ever written, listed or removed, so two
// ledgers under one account keep their notifications apart.
class UserTimers {
 public:
  // Names another notification helper, for tests.
  static constexpr std::string_view notifyProgramVariable = "SPAREFOLD_NOTIFY_PROGRAM";

  struct Settings {
    std::filesystem::path unitsFolder;  // $XDG_CONFIG_HOME/systemd/user
    std::string notifyProgram;          // the helper's absolute path
    unsigned userId = 0;
    std::string folderTag;  // the data folder's tag (`folderTag`)
  };

  // The settings of this user for the ledger in `dataFolder`, with the helper the variable names, else
  // the one beside the running program, else the build tree's (run from a build folder), else the
  // installed one.
  static Settings forThisUser(const std::filesystem::path& dataFolder);

  // Twelve lowercase hexadecimal digits of a hash of the folder's real path (links resolved), so the
  // same folder named two ways shares its timers and two folders never do; valid in unit names.
  static std::string folderTag(const std::filesystem::path& dataFolder);

  // The unit label of the notice labelled `label` ("com.sparefold.recap" → "com.sparefold.F.recap").
  [[nodiscard]] std::string unitLabel(std::string_view label) const;

  explicit UserTimers(Settings settings) : settings_(std::move(settings)) {}

  [[nodiscard]] std::string timerUnit(const ScheduledNotice& notice) const;
  [[nodiscard]] std::string serviceUnit(const ScheduledNotice& notice) const;

  // What a rescheduling did.
  struct Outcome {
    std::vector<std::string> scheduled;  // labels, in the notices' order
    std::vector<std::string> kept;       // labels of timers left waiting as they were
    std::vector<std::string> removed;    // labels of timers no longer due
  };

  // Makes the folder's timers exactly `notices` and the timers labelled `kept`: writes each notice's
  // two units atomically, removes the units of every other label, reloads the user's manager once and
  // starts the timers. When the user's manager cannot be reached, says so and changes nothing.
  [[nodiscard]] std::expected<Outcome, CommandError> replaceAll(std::span<const ScheduledNotice> notices,
                                                                std::span<const std::string> kept = {}) const;

  // The notice labels of this data folder's units, in order: waiting timers, and the services of
  // timers the helper has already removed once it posted their notice.
  [[nodiscard]] std::vector<std::string> labels() const;
  // The timer labelled `label` is still waiting to fire.
  [[nodiscard]] bool has(std::string_view label) const;

  // `text` as one argument of a unit's command line: in double quotes, with the characters systemd
  // would read otherwise ("\", the quote, "%" specifiers and "$" variables) escaped and control
  // characters made blanks, so no text of a notice can add or change an argument.
  static std::string quotedArgument(std::string_view text);

 private:
  [[nodiscard]] std::filesystem::path timerPath(std::string_view label) const;
  [[nodiscard]] std::expected<void, CommandError> write(const ScheduledNotice& notice) const;
  [[nodiscard]] std::expected<void, CommandError> remove(std::string_view label) const;

  Settings settings_;
};

}  // namespace sparefold::host
