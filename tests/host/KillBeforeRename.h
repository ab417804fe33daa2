#pragma once

#include <string_view>

namespace sparefold::testing {

// Set to a file name for the crash tests' build of `sparefold`: about to publish that file, the
// process kills itself after the new content is on the disk and before the rename.
inline constexpr std::string_view killBeforeRenameVariable = "SPAREFOLD_TEST_KILL_BEFORE_RENAME";

}  // namespace sparefold::testing
