#include "CommandSupport.h"

#include <charconv>

namespace sparefold::host::commandsupport {

std::string money(const HostSession& session, Money amount) { return session.money.rawString(amount.cents, true); }

std::expected<std::int64_t, CommandError> readCount(std::string_view field, std::string_view text) {
  std::int64_t count = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc{} || end != text.data() + text.size() || count < 1) {
    return std::unexpected(
        CommandError::input(field, "\"" + std::string(text) + "\" is not a whole number of 1 or more"));
  }
  return count;
}

}  // namespace sparefold::host::commandsupport
