// Amounts as people type them. The first byte picks the currency's digit count (−1…4, so the
// refusal of a negative count is reached too) and the grouping mark; the rest is the typed text.
// A typed amount is never negative, and a plain rendering of it reads back as the same amount.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/money/Money.h"

namespace {

using sparefold::fuzz::check;

// The marks that group digits in the locales people use: none, comma, point, apostrophe, space,
// no-break space, narrow no-break space.
constexpr std::array<std::optional<std::string_view>, 7> groupingMarks = {std::nullopt, ",",      ".",     "'",
                                                                          " ",          "\u00A0", "\u202F"};

// The amount with exactly `digits` fraction digits and a point, as "12.05" for 1205 at two digits.
std::string plainText(std::int64_t cents, std::int64_t digits) {
  std::int64_t scale = 1;
  for (std::int64_t digit = 0; digit < digits; ++digit) scale *= 10;
  if (digits == 0) return std::to_string(cents);
  std::array<char, 48> text{};
  std::snprintf(text.data(), text.size(), "%lld.%0*lld", static_cast<long long>(cents / scale),
                static_cast<int>(digits), static_cast<long long>(cents % scale));
  return text.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::int64_t digits = static_cast<std::int64_t>(data[0] % 6) - 1;
  std::optional<std::string_view> mark = groupingMarks[(data[0] / 6) % groupingMarks.size()];
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  (void)sparefold::Money::withoutGrouping(text, mark);
  std::optional<sparefold::Money> amount = sparefold::Money::parsing(text, digits, mark);
  if (!amount) return 0;
  check(digits >= 0, "a negative digit count reads nothing");
  check(amount->cents >= 0, "a typed amount is never negative");
  auto reread = sparefold::Money::parsing(plainText(amount->cents, digits), digits, std::nullopt);
  check(reread == amount, "an amount written plainly reads back the same");
  return 0;
}
