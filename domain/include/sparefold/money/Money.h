#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>

#include "sparefold/json/Codec.h"
#include "sparefold/money/Saturating.h"

namespace sparefold {

// An amount as a whole number of minor units (cents, yen, fils, öre) of the user's one currency. The
// currency itself is a user setting held elsewhere, so a Money never carries a code. Arithmetic clamps
// at the 64-bit bounds (see Saturating.h).
struct Money {
  std::int64_t cents = 0;

  static const Money zero;

  // `Money::zero` plus every element, in the range's order (order matters only once a sum clamps).
  template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<R>, Money>
  [[nodiscard]] static Money sum(R&& amounts) {
    Money total = zero;
    for (Money amount : amounts) total = total + amount;
    return total;
  }

  // A typed amount in minor units: surrounding spaces and tabs are ignored, `groupingMark` (when given)
  // may group the whole digits in threes, and either a comma or a point separates the fraction.
  // Fraction digits beyond `minorUnitDigits` are dropped. Absent for anything that is not a plain
  // non-negative amount, for a negative digit count, and for amounts a Money cannot hold.
  [[nodiscard]] static std::optional<Money> parsing(std::string_view text, std::int64_t minorUnitDigits,
                                                    std::optional<std::string_view> groupingMark);

  // `text` without its grouping marks when the whole text is a grouped number (one to three digits,
  // then groups of `mark` and three digits, then optionally a decimal separator other than the mark
  // and more digits); otherwise `text` unchanged. Digits of any script count here.
  [[nodiscard]] static std::string withoutGrouping(std::string_view text, std::optional<std::string_view> mark);

  friend constexpr Money operator+(Money left, Money right) { return Money{saturatingAdd(left.cents, right.cents)}; }
  friend constexpr Money operator-(Money left, Money right) {
    return Money{saturatingSubtract(left.cents, right.cents)};
  }
  friend constexpr Money operator-(Money amount) { return Money{saturatingSubtract(0, amount.cents)}; }
  friend bool operator==(const Money&, const Money&) = default;
  friend auto operator<=>(const Money&, const Money&) = default;
};

inline constexpr Money Money::zero{};

namespace json {
template <>
struct Codec<Money> {
  [[nodiscard]] static std::expected<Money, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, Money money);
};
}  // namespace json

}  // namespace sparefold

template <>
struct std::hash<sparefold::Money> {
  std::size_t operator()(sparefold::Money money) const noexcept { return std::hash<std::int64_t>{}(money.cents); }
};
