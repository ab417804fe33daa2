#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <string_view>
#include <vector>

#include "sparefold/host/Arguments.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"

namespace sparefold::host {

// One command of `sparefold`: its words ("log", "goal add"), what "--help" shows, the options it
// takes, how many positional arguments, whether the app lock guards it, and what it does.
struct Command {
  using Run = std::function<std::expected<void, CommandError>(HostSession&, const Arguments&)>;

  std::string_view name;
  std::string_view synopsis = {};  // the arguments after the name, as "--help" shows them
  // The texts of "--help" in English, marked translatable and shown in the user's language.
  const char* summary = "";  // one line for the command list
  const char* details = "";  // the rest of "--help": options, output; its braces doubled ("{{")
  std::vector<AcceptedOption> options = {};
  std::size_t minimumPositionals = 0;
  std::size_t maximumPositionals = 0;
  // While the app lock is on, the passcode is asked before the command runs, so nothing of the ledger
  // is shown or changed without it; the lock's own commands ask for it where they need it.
  bool asksPasscodeWhileLocked = true;
  Run run = {};
};

}  // namespace sparefold::host
