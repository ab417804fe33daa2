/*
 * Formats ledger amounts and reads whole counts for the command handlers.
 */
#include "CommandSupport.h"

#include <charconv>

#include "sparefold/translation/Text.h"

namespace sparefold::host::commandsupport {

std::string money(const HostSession& session, Money amount) { return session.money.rawString(amount.cents, true); }

std::expected<std::int64_t, CommandError> readCount(std::string_view field, std::string_view text) {
  std::int64_t count = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  // from_chars stops without an error at the first character that is no digit, so "12x" is caught
  // only by comparing end with the end of the text.
  if (error != std::errc{} || end != text.data() + text.size() || count < 1) {
    // TRANSLATORS: {} is what was typed.
    return std::unexpected(
        CommandError::input(field, translation::trf("\"{}\" is not a whole number of 1 or more", {text})));
  }
  return count;
}

}  // namespace sparefold::host::commandsupport
