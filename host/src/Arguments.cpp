/*
 * Parses a command's words against the options it accepts, turning the shell parser's error into a
 * usage error.
 */
#include "sparefold/host/Arguments.h"

namespace sparefold::host {

std::expected<Arguments, CommandError> Arguments::parse(std::span<const std::string> words,
                                                        std::span<const AcceptedOption> accepted) {
  // The views borrow the text of words, which must outlive the parsing.
  const std::vector<std::string_view> views(words.begin(), words.end());
  auto parsed = shell::Arguments::parse(views, accepted);
  if (!parsed) return std::unexpected(CommandError::usage(std::move(parsed.error())));
  return Arguments(std::move(*parsed));
}

}  // namespace sparefold::host
