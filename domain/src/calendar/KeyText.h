#pragma once

// The text form shared by day and month keys: fixed-width decimal numbers joined by "-",
// formatted as "%0Nd" would and parsed strictly back.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sparefold::keytext {

// Appends `number` as printf's "%0<width>d" does: zero-padded to `width` characters, sign included.
inline void appendPadded(std::string& text, std::int64_t number, std::size_t width) {
  std::array<char, 24> digits{};
  auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  std::string_view shown(digits.data(), written.ptr);
  std::size_t signLength = number < 0 ? 1 : 0;
  text += shown.substr(0, signLength);
  if (shown.size() < width) text.append(width - shown.size(), '0');
  text += shown.substr(signLength);
}

template <std::size_t N>
std::string format(const std::array<std::int64_t, N>& numbers, const std::array<std::size_t, N>& widths) {
  std::string text;
  text.reserve(11);
  for (std::size_t index = 0; index < N; ++index) {
    if (index > 0) text += '-';
    appendPadded(text, numbers[index], widths[index]);
  }
  return text;
}

// The numbers of `text` when it is exactly N pieces separated by "-", each piece exactly as wide as
// given and made of the digits 0–9 only (no sign, no space). Keys are read with every record, so this
// stays one plain scan of the characters.
template <std::size_t N>
[[nodiscard]] std::optional<std::array<std::int64_t, N>> parse(std::string_view text,
                                                               const std::array<std::size_t, N>& widths) {
  std::size_t expectedSize = N - 1;
  for (std::size_t width : widths) expectedSize += width;
  if (text.size() != expectedSize) return std::nullopt;
  std::array<std::int64_t, N> numbers{};
  auto next = text.begin();
  for (std::size_t index = 0; index < N; ++index) {
    if (index > 0 && *next++ != '-') return std::nullopt;
    for (auto pieceEnd = next + static_cast<std::ptrdiff_t>(widths[index]); next != pieceEnd; ++next) {
      if (*next < '0' || *next > '9') return std::nullopt;
      numbers[index] = numbers[index] * 10 + (*next - '0');
    }
  }
  return numbers;
}

}  // namespace sparefold::keytext

#include "sparefold/json/Value.h"
#include "sparefold/json/Writer.h"

namespace sparefold::keytext {

// Day and month keys are stored as bare strings; a text that is not a valid key fails the whole
// record with "Invalid <type> value: "<text>"".
template <class Key>
std::expected<Key, DecodeError> decodeKey(const json::Value& value, std::string_view typeName) {
  auto text = value.string();
  if (!text) return std::unexpected(std::move(text.error()));
  if (auto key = Key::parse(*text)) return std::move(*key);
  return std::unexpected(DecodeError{
      .description = "Invalid " + std::string(typeName) + " value: \"" + std::string(*text) + "\"", .codingPath = {}});
}

}  // namespace sparefold::keytext
