#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "sparefold/translation/Text.h"

namespace sparefold::shell {

// One option of a program's or a command's table: "--name VALUE" (also "--name=VALUE") or a bare
// "--name" flag, maybe also written as a one-letter alias ("-o VALUE", "-h").
struct Option {
  std::string_view name;  // without the dashes
  bool takesValue = true;
  char alias = '\0';                // none
  std::string_view valueName = {};  // what the help shows after the name: "--data-dir DIR"
  // The help's line in English, marked with translation::translatable and shown in the user's
  // language; further lines after a line feed. Empty: the option is described elsewhere (with the
  // commands that take it) and left out of the option lines.
  std::string_view help = {};
};

inline constexpr Option helpOption(std::string_view help = translation::translatable("show this text")) {
  return {.name = "help", .takesValue = false, .alias = 'h', .help = help};
}

inline constexpr Option versionOption(std::string_view help = translation::translatable("show the version")) {
  return {.name = "version", .takesValue = false, .help = help};
}

// One entry of a help's table: `named` (such as "  goals [--goal ID]"), then `help` from `column`
// on (on the next line when `named` reaches it), its further lines after a line feed indented to the
// column; each line ends with a line feed.
[[nodiscard]] std::string helpLines(std::string_view named, std::string_view help, std::size_t column);

// The help's lines of the options that have one, in the table's order: "  --name VALUE", then the
// help from `column` on (on the next line when the name reaches it); each line ends with a line feed.
[[nodiscard]] std::string optionLines(std::span<const Option> options, std::size_t column);

}  // namespace sparefold::shell
