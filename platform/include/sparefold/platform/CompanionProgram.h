#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sparefold::platform {

// A program of ours that another hands its whole command line over to (one that draws, for one that
// only prints text): found beside the running program when it is there (the build tree, or both
// installed in one folder), else where it is installed.
struct CompanionProgram {
  [[nodiscard]] static std::filesystem::path location(std::string_view name, const std::filesystem::path& installed);

  // Replaces this process by `program` with the same arguments (argv[0] becomes its path). Returns
  // only when it could not be started, with the reason.
  [[nodiscard]] static std::string exec(const std::filesystem::path& program, char** argv);
};

}  // namespace sparefold::platform
