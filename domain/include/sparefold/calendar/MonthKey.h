#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/json/Codec.h"

namespace sparefold {

// A calendar month as records store it, "2025-03": four-digit year 1–9999 and two-digit month.
class MonthKey {
 public:
  struct Components {
    std::int64_t year = 1970;
    std::int64_t month = 1;
    friend bool operator==(const Components&, const Components&) = default;
  };

  // The key holding `text` unchanged, or absent when `text` names no valid month.
  [[nodiscard]] static std::optional<MonthKey> parse(std::string_view text);
  [[nodiscard]] static std::optional<Components> parseComponents(std::string_view text);
  // The key as "%04d-%02d" writes it, unchecked.
  static MonthKey of(const Components& month);

  [[nodiscard]] const std::string& value() const { return value_; }
  [[nodiscard]] const std::string& description() const { return value_; }

  friend bool operator==(const MonthKey&, const MonthKey&) = default;
  friend auto operator<=>(const MonthKey&, const MonthKey&) = default;

 private:
  explicit MonthKey(std::string value) : value_(std::move(value)) {}

  std::string value_;
};

namespace json {
template <>
struct Codec<MonthKey> {
  [[nodiscard]] static std::expected<MonthKey, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const MonthKey& key);
};
}  // namespace json

}  // namespace sparefold

template <>
struct std::hash<sparefold::MonthKey> {
  std::size_t operator()(const sparefold::MonthKey& key) const noexcept {
    return std::hash<std::string>{}(key.value());
  }
};
