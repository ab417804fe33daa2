#pragma once

#include <string>
#include <string_view>

#include "sparefold/shell/ExitStatus.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {

// Why a command did nothing: a command line that does not say what to do (a usage error, status 2),
// or an input or a document that cannot be taken (status 1). Either way nothing was written, and the
// message is one line for the terminal.
struct CommandError {
  enum class Kind { usage, input };

  Kind kind = Kind::input;
  std::string message;
  // The two parts of an input error's message, for a window that shows the problem beside the field:
  // the message's punctuation is the user's language's, so it is not split again.
  std::string field = {};
  std::string problem = {};

  static CommandError usage(std::string message) { return {Kind::usage, std::move(message)}; }
  // "FIELD: what is wrong", so the user sees which of the values they typed was refused.
  static CommandError input(std::string_view field, std::string_view problem) {
    // TRANSLATORS: an error: {0} names the value refused (an option's or a file's name, as typed),
    // {1} says what is wrong with it.
    return {Kind::input, translation::trf("{0}: {1}", {field, problem}), std::string(field), std::string(problem)};
  }

  [[nodiscard]] int exitStatus() const {
    return kind == Kind::usage ? shell::ExitStatus::usageError : shell::ExitStatus::failed;
  }

  friend bool operator==(const CommandError&, const CommandError&) = default;
};

}  // namespace sparefold::host
