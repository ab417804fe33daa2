#include "sparefold/money/Money.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <initializer_list>

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {
namespace {

// The code point that starts at `position`, moving `position` past it; negative for bytes that are not
// UTF-8, which then match nothing below.
UChar32 nextCodePoint(std::string_view text, std::size_t& position) {
  UChar32 codePoint = 0;
  U8_NEXT(reinterpret_cast<const std::uint8_t*>(text.data()), position, text.size(), codePoint);
  return codePoint;
}

bool isEdgeSpace(UChar32 codePoint) {
  return codePoint == '\t' || (codePoint >= 0 && u_charType(codePoint) == U_SPACE_SEPARATOR);
}

// `text` without tabs and Unicode space separators at either end. Line breaks stay, so a text with a
// trailing line break is not an amount.
std::string_view withoutEdgeSpaces(std::string_view text) {
  std::optional<std::size_t> first;
  std::size_t end = 0;
  for (std::size_t position = 0; position < text.size();) {
    const std::size_t start = position;
    if (isEdgeSpace(nextCodePoint(text, position))) continue;
    if (!first) first = start;
    end = position;
  }
  if (!first) return {};
  return text.substr(*first, end - *first);
}

// Moves `position` past a decimal digit of any script (as a regular expression's \d) when one is there.
bool skipAnyScriptDigit(std::string_view text, std::size_t& position) {
  if (position >= text.size()) return false;
  std::size_t after = position;
  const UChar32 codePoint = nextCodePoint(text, after);
  if (codePoint < 0 || u_charType(codePoint) != U_DECIMAL_DIGIT_NUMBER) return false;
  position = after;
  return true;
}

// Moves `position` past one group: the mark, literally, then exactly three digits.
bool skipGroup(std::string_view text, std::size_t& position, std::string_view mark) {
  if (!text.substr(position).starts_with(mark)) return false;
  std::size_t after = position + mark.size();
  for (int digit = 0; digit < 3; ++digit) {
    if (!skipAnyScriptDigit(text, after)) return false;
  }
  position = after;
  return true;
}

bool isAnyScriptDigitsOnly(std::string_view text) {
  for (std::size_t position = 0; position < text.size();) {
    if (!skipAnyScriptDigit(text, position)) return false;
  }
  return true;
}

// Nothing, or one of `separators` followed by digits only.
bool isOptionalFraction(std::string_view rest, std::string_view separators) {
  if (rest.empty()) return true;
  return separators.find(rest.front()) != std::string_view::npos && isAnyScriptDigitsOnly(rest.substr(1));
}

bool isGroupsThenFraction(std::string_view text, std::size_t position, std::string_view mark,
                          std::string_view separators) {
  while (skipGroup(text, position, mark)) {
    if (isOptionalFraction(text.substr(position), separators)) return true;
  }
  return false;
}

// One to three leading digits, one or more groups, then an optional fraction. Every split a
// backtracking matcher would try is tried (each length of the leading run, the fraction after each
// group), so a mark that itself holds digits is read the same way.
bool isGroupedNumber(std::string_view text, std::string_view mark, std::string_view separators) {
  std::size_t leadingEnd = 0;
  for (int leadingDigits = 1; leadingDigits <= 3; ++leadingDigits) {
    if (!skipAnyScriptDigit(text, leadingEnd)) return false;
    if (isGroupsThenFraction(text, leadingEnd, mark, separators)) return true;
  }
  return false;
}

// Comma and point may both separate a fraction, except the one that is the grouping mark.
std::string decimalSeparatorsBeside(std::string_view mark) {
  std::string separators;
  for (std::string_view candidate : {",", "."}) {
    if (candidate != mark) separators += candidate;
  }
  return separators;
}

std::string withoutOccurrences(std::string_view text, std::string_view mark) {
  std::string result;
  for (std::size_t found = text.find(mark); found != std::string_view::npos; found = text.find(mark)) {
    result += text.substr(0, found);
    text.remove_prefix(found + mark.size());
  }
  result += text;
  return result;
}

// A typed amount once grouping marks are gone: ASCII digits with at most one decimal separator (comma
// or point) and at least one digit, e.g. "12", "12.", ".5", "12,50".
struct DecimalDigits {
  std::string_view whole;
  std::string_view fraction;
};

std::string_view leadingAsciiDigits(std::string_view text) {
  return text.substr(0, text.find_first_not_of("0123456789"));
}

std::optional<DecimalDigits> decimalDigits(std::string_view text) {
  const std::string_view whole = leadingAsciiDigits(text);
  const std::string_view rest = text.substr(whole.size());
  std::string_view fraction;
  if (!rest.empty()) {
    if (rest.front() != '.' && rest.front() != ',') return std::nullopt;
    fraction = leadingAsciiDigits(rest.substr(1));
    if (1 + fraction.size() != rest.size()) return std::nullopt;
  }
  if (whole.empty() && fraction.empty()) return std::nullopt;
  return DecimalDigits{.whole = whole, .fraction = fraction};
}

// value × 10 + digit; false once that passes the largest amount a Money can hold.
bool appendDigit(std::int64_t& value, char digit) {
  return !__builtin_mul_overflow(value, 10, &value) && !__builtin_add_overflow(value, digit - '0', &value);
}

bool appendDigits(std::int64_t& value, std::string_view digits) {
  for (char digit : digits) {
    if (!appendDigit(value, digit)) return false;
  }
  return true;
}

// The amount scaled to minor units exactly: the whole digits and the first `minorUnitDigits` fraction
// digits read as one integer, padded with zeros when the fraction is shorter; further fraction digits
// are dropped (rounding down, as the amount is never negative).
std::optional<std::int64_t> minorUnits(DecimalDigits number, std::int64_t minorUnitDigits) {
  const std::size_t keptFraction = std::min(number.fraction.size(), static_cast<std::size_t>(minorUnitDigits));
  std::int64_t value = 0;
  if (!appendDigits(value, number.whole) || !appendDigits(value, number.fraction.substr(0, keptFraction))) {
    return std::nullopt;
  }
  // However many padding zeros a digit count asks for, zero stays zero and anything else passes the
  // range within nineteen of them, so this never loops as often as a huge digit count.
  if (value == 0) return 0;
  for (auto padding = minorUnitDigits - static_cast<std::int64_t>(keptFraction); padding > 0; --padding) {
    if (!appendDigit(value, '0')) return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<Money> Money::parsing(std::string_view text, std::int64_t minorUnitDigits,
                                    std::optional<std::string_view> groupingMark) {
  if (minorUnitDigits < 0) return std::nullopt;
  const std::string ungrouped = withoutGrouping(withoutEdgeSpaces(text), groupingMark);
  const auto number = decimalDigits(ungrouped);
  if (!number) return std::nullopt;
  const auto cents = minorUnits(*number, minorUnitDigits);
  if (!cents) return std::nullopt;
  return Money{*cents};
}

std::string Money::withoutGrouping(std::string_view text, std::optional<std::string_view> mark) {
  if (!mark || mark->empty()) return std::string(text);
  if (!isGroupedNumber(text, *mark, decimalSeparatorsBeside(*mark))) return std::string(text);
  return withoutOccurrences(text, *mark);
}

namespace json {

std::expected<Money, DecodeError> Codec<Money>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) { return Money{object.required<std::int64_t>("cents")}; });
}

void Codec<Money>::encode(Writer& writer, Money money) { writer.object().field("cents", money.cents); }

}  // namespace json
}  // namespace sparefold
