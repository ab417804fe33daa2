/*
 * Reads a short text such as "int:1-5?" into a rule for a property's value and checks values
 * against that rule. parse takes off the optional mark and leaves the rest to kindOf; matches then
 * tests a value by the kind that was kept. decimalInteger reads both the bounds and the values
 * compared with them, so the two follow the same number syntax.
 */
#include "sparefold/prompts/PropertySpecification.h"

#include <algorithm>
#include <charconv>
#include <ranges>

#include "prompts/Characters.h"
#include "prompts/Overloaded.h"

namespace sparefold {
namespace {

constexpr std::string_view optionalMark = "?";
constexpr std::string_view enumerationPrefix = "enum:";
constexpr std::string_view integerPrefix = "int:";

// The pieces of `text` between the `separator`s, empty ones included.
std::vector<std::string_view> piecesOf(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  // The pieces are views into `text`, which has to outlive them. An empty text yields no pieces at
  // all rather than one empty piece.
  for (auto piece : std::views::split(text, separator)) pieces.emplace_back(piece.begin(), piece.end());
  return pieces;
}

bool isAsciiDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char each) { return each >= '0' && each <= '9'; });
}

// A decimal integer: an optional "+" or "-", then ASCII digits, within the signed 64-bit range.
std::optional<std::int64_t> decimalInteger(std::string_view text) {
  std::string_view digits = text;
  if (digits.starts_with('+') || digits.starts_with('-')) digits.remove_prefix(1);
  if (!isAsciiDigits(digits)) return std::nullopt;
  // std::from_chars accepts a leading minus but no plus, so only the plus is dropped. The minus
  // stays with its digits, which lets "-9223372036854775808" through.
  const std::string_view signedDigits = text.starts_with('-') ? text : digits;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), value);
  if (error != std::errc{} || end != signedDigits.data() + signedDigits.size()) return std::nullopt;
  return value;
}

std::optional<PropertySpecification::OneOf> oneOf(std::string_view names) {
  PropertySpecification::OneOf enumeration;
  // Empty names are dropped: "a||b" holds a and b, while "|" holds none and is refused.
  for (std::string_view name : piecesOf(names, '|')) {
    if (!name.empty()) enumeration.names.emplace_back(name);
  }
  if (enumeration.names.empty()) return std::nullopt;
  return enumeration;
}

// "lo-hi": exactly two integers around one "-", so neither bound can carry a minus sign.
std::optional<PropertySpecification::IntegerRange> integerRange(std::string_view bounds) {
  // "1-5" gives two pieces; "-3-5" gives three ("", "3" and "5") and is refused.
  const std::vector<std::string_view> pieces = piecesOf(bounds, '-');
  if (pieces.size() != 2) return std::nullopt;
  const auto lo = decimalInteger(pieces[0]);
  const auto hi = decimalInteger(pieces[1]);
  if (!lo || !hi) return std::nullopt;
  return PropertySpecification::IntegerRange{.lo = *lo, .hi = *hi};
}

std::optional<PropertySpecification::Kind> kindOf(std::string_view text) {
  if (text == "bool") return PropertySpecification::Boolean{};
  if (text == "str") return PropertySpecification::Text{};
  if (text.starts_with(enumerationPrefix)) return oneOf(text.substr(enumerationPrefix.size()));
  if (text.starts_with(integerPrefix)) return integerRange(text.substr(integerPrefix.size()));
  return std::nullopt;
}

bool isShortText(std::string_view value) {
  return !value.empty() && isValidUtf8(value) && characters(value).size() <= PropertySpecification::maxTextCharacters;
}

}  // namespace

std::optional<PropertySpecification> PropertySpecification::parse(std::string_view text) {
  const bool isOptional = text.ends_with(optionalMark);
  if (isOptional) text.remove_suffix(optionalMark.size());
  auto kind = kindOf(text);
  if (!kind) return std::nullopt;
  return PropertySpecification(std::move(*kind), isOptional);
}

// Whether the property is optional plays no part here, and an empty value fits no kind that parse
// builds.
bool PropertySpecification::matches(std::string_view value) const {
  return std::visit(Overloaded{
                        [&](const Boolean&) { return value == "true" || value == "false"; },
                        [&](const Text&) { return isShortText(value); },
                        [&](const OneOf& enumeration) {
                          return std::ranges::find(enumeration.names, value) != enumeration.names.end();
                        },
                        [&](const IntegerRange& range) {
                          // "+5" and "005" both read as 5 and so fit 1 to 10; a number beyond 64
                          // bits reads as absent and fits no range.
                          const auto number = decimalInteger(value);
                          return number && *number >= range.lo && *number <= range.hi;
                        },
                    },
                    kind_);
}

}  // namespace sparefold
