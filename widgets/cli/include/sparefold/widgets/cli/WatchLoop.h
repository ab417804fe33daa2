#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "sparefold/calendar/Instant.h"

namespace sparefold::widgets {

// Keeps a picture current for desktop image widgets: draws it once, then again at each refresh
// instant the drawing asks for, and soon after the ledger or the preferences change on disk. Runs
// until SIGINT or SIGTERM.
class WatchLoop {
 public:
  // Draws the picture; says when to draw it again (none: only when something changes), or why it
  // could not be drawn.
  using Draw = std::function<std::expected<std::optional<Instant>, std::string>()>;

  struct Watched {
    std::filesystem::path folder;           // holds "state.json"
    std::filesystem::path preferencesFile;  // the suite file the program reads
  };

  // Exit status: 0 when stopped by a signal, 1 when the picture could not be drawn at the start or
  // the files cannot be watched.
  [[nodiscard]] static int run(const Watched& watched, const Draw& draw, std::ostream& err);
};

}  // namespace sparefold::widgets
