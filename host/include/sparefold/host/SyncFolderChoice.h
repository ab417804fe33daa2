#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"

namespace sparefold::host {

// Joining the folder a sync engine keeps in step between the user's machines, or leaving it, for the
// terminal and the window alike: kept in this device's sync state ("sync.json"), with this machine's
// file written there at once and after every change from then on, and a systemd user path unit that
// merges the other machines' files as they change (stopped on leaving).
struct SyncFolderChoice {
  struct Chosen {
    std::optional<std::string> folder;                       // the folder joined, its real path; none once left
    std::optional<std::string> left;                         // the folder joined before, when one was left
    std::string ownFile;                                     // this machine's file in it
    std::optional<std::string> watchedBy = std::nullopt;     // the user unit that merges as peers change
    std::optional<std::string> watchProblem = std::nullopt;  // why there is none: "sync now" merges then
  };

  // The folder joined now; none when none is.
  [[nodiscard]] static std::expected<std::optional<std::string>, CommandError> joined(const HostSession& session);
  // Joins `folder` (an error naming it when it is not a folder), or leaves the folder joined when none.
  [[nodiscard]] static std::expected<Chosen, CommandError> choose(const HostSession& session,
                                                                  const std::optional<std::filesystem::path>& folder);
};

}  // namespace sparefold::host
