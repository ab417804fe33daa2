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
// file written there at once and after every change from then on.
struct SyncFolderChoice {
  struct Chosen {
    std::optional<std::string> folder;  // the folder joined, its real path; none once left
    std::optional<std::string> left;    // the folder joined before, when one was left
    std::string ownFile;                // this machine's file in it
  };

  // The folder joined now; none when none is.
  [[nodiscard]] static std::expected<std::optional<std::string>, CommandError> joined(const HostSession& session);
  // Joins `folder` (an error naming it when it is not a folder), or leaves the folder joined when none.
  [[nodiscard]] static std::expected<Chosen, CommandError> choose(const HostSession& session,
                                                                  const std::optional<std::filesystem::path>& folder);
};

}  // namespace sparefold::host
