#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sparefold::intents {

// What the program is asked to do.
enum class Command { goals, thisWeek, log, shortcuts, ask, searchProvider, help, version };

struct Invocation {
  Command command = Command::help;
  std::optional<std::string> goal{};                     // goals --goal ID
  std::optional<std::filesystem::path> card{};           // goals / ask --card FILE.png
  std::optional<std::filesystem::path> dataDirectory{};  // --data-dir DIR
  bool speak = false;                                    // --speak
  std::string sentence{};                                // ask "SENTENCE"

  friend bool operator==(const Invocation&, const Invocation&) = default;
};

// The arguments after the program's name; a usage error is described in one line.
[[nodiscard]] std::expected<Invocation, std::string> parseCommandLine(const std::vector<std::string>& arguments);

// The program's usage text, as --help prints it.
[[nodiscard]] std::string usageText();

}  // namespace sparefold::intents
