#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace sparefold {

// The form currency tables are keyed by. Only ASCII letters change: a locale-aware upper-casing would
// turn the "i" of "idr" into a dotted capital under a Turkish locale and miss the table.
inline std::string upperCasedCurrencyCode(std::string_view code) {
  std::string upper(code);
  std::ranges::transform(upper, upper.begin(), [](char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  });
  return upper;
}

}  // namespace sparefold
