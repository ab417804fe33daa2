#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sparefold::platform {

// Starts a program with an argument vector, program name first, and waits until it has ended. A
// name without "/" is looked up on PATH (so a stand-in placed first on PATH is the one started);
// no shell ever sees the arguments. The program's standard streams are /dev/null: it can neither
// read our input nor write into the output our callers read. Returns its exit status, or nothing
// when it could not be started or was ended by a signal.
std::optional<int> runAndWait(const std::vector<std::string>& arguments);

}  // namespace sparefold::platform
