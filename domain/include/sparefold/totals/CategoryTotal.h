/*
 * Pairs an amount of money with its category, and lets the pair be compared, stored as JSON and
 * used as a key in hashed containers.
 */
#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <optional>
#include <string>

#include "sparefold/hashing/HashCombine.h"
#include "sparefold/json/Codec.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// Money kept in one category; an absent key is the uncategorised group.
struct CategoryTotal {
  std::optional<std::string> categoryKey = std::nullopt;
  Money diffCents;

  friend bool operator==(const CategoryTotal&, const CategoryTotal&) = default;
};

namespace json {
template <>
struct Codec<CategoryTotal> {
  [[nodiscard]] static std::expected<CategoryTotal, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const CategoryTotal& total);
};
}  // namespace json

}  // namespace sparefold

template <>
struct std::hash<sparefold::CategoryTotal> {
  // Covers the same two fields that the defaulted equality compares; equal totals must hash alike,
  // so a field left out of equality must be left out here too.
  std::size_t operator()(const sparefold::CategoryTotal& total) const noexcept {
    return sparefold::combinedHash(total.categoryKey, total.diffCents);
  }
};
