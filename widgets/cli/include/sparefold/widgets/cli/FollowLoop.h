#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/widgets/cli/ProgramClock.h"

namespace sparefold::widgets {

// Keeps a status bar's line current: prints the answer once, then again only when it changes, as the
// ledger or the preferences change on disk or its own refresh instant comes. Sleeps in the kernel in
// between (inotify, timers and signals on one poll): no thread, no periodic wake-up.
class FollowLoop {
 public:
  struct Answer {
    std::string line;                  // the whole answer, without its newline
    std::optional<Instant> refreshAt;  // when it may change with no change on disk; none: never
  };
  using Ask = std::function<Answer()>;

  struct Watched {
    std::filesystem::path folder;              // Sparefold's folder: a change to any file in it counts
    std::vector<std::filesystem::path> files;  // the preferences files the program reads
  };

  // Answers are written whole to the file descriptor `out`; a reader that closes its end of the pipe
  // ends the loop at once, without waiting for the next answer. Exit status: 0 when stopped by SIGINT
  // or SIGTERM or when the reader went away, 1 when the answers cannot be written or the kernel
  // refused what the loop needs (the reason on `err`).
  [[nodiscard]] static int run(const Watched& watched, const ProgramClock& clock, const Ask& ask, int out,
                               std::ostream& err);
};

}  // namespace sparefold::widgets
