#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"

namespace sparefold::host {

// Keeping the ledger in another currency, for the terminal and the window alike: every amount
// re-expressed in the new minor unit with its face value kept (no exchange rate), whole or not at
// all. The user sees first what the change drops or leaves alone, and confirms.
struct CurrencyChange {
  // The document as it was before the last currency change.
  static constexpr std::string_view backupFileName = "state.json.before-currency-change";

  struct Preview {
    std::string from;
    std::string to;
    std::int64_t fromDigits = 0;
    std::int64_t toDigits = 0;
    // What the change drops or leaves alone, one line each.
    std::vector<std::string> consequences = {};
  };

  // What changing to the currency `code` would do to the ledger as it is now; `from` names the current
  // currency (by default the ledger's). Refused, naming "CODE", when `code` is no currency, or when one
  // amount is too large for its minor unit.
  [[nodiscard]] static std::expected<Preview, CommandError> preview(const HostSession& session, std::string_view code,
                                                                    std::optional<std::string_view> from = {});
  // The change `preview` showed, on the ledger as it is when written (refused whole as above); `session`
  // speaks the new currency from then on.
  [[nodiscard]] static std::expected<void, CommandError> apply(HostSession& session, const Preview& preview);
};

}  // namespace sparefold::host
