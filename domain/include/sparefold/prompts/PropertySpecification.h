#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sparefold {

// What a usage event's property accepts, read once from its catalogue text: "bool", "str",
// "enum:a|b|c" or "int:lo-hi", with a trailing "?" when the property may be left out.
class PropertySpecification {
 public:
  struct Boolean {
    friend bool operator==(const Boolean&, const Boolean&) = default;
  };
  // Any text of 1 to 64 characters.
  struct Text {
    friend bool operator==(const Text&, const Text&) = default;
  };
  struct OneOf {
    std::vector<std::string> names;
    friend bool operator==(const OneOf&, const OneOf&) = default;
  };
  struct IntegerRange {
    std::int64_t lo;
    std::int64_t hi;
    friend bool operator==(const IntegerRange&, const IntegerRange&) = default;
  };
  using Kind = std::variant<Boolean, Text, OneOf, IntegerRange>;

  static constexpr std::size_t maxTextCharacters = 64;

  // The property specification `text` writes, or absent for a text the grammar does not describe: an unknown
  // kind, an enumeration without names, bounds that are not two 64-bit decimal integers.
  [[nodiscard]] static std::optional<PropertySpecification> parse(std::string_view text);

  [[nodiscard]] const Kind& kind() const { return kind_; }
  [[nodiscard]] bool isOptional() const { return isOptional_; }
  // `value` is one this property accepts. Characters are grapheme clusters, as the user sees them;
  // text that is not valid UTF-8 matches nothing.
  [[nodiscard]] bool matches(std::string_view value) const;

  friend bool operator==(const PropertySpecification&, const PropertySpecification&) = default;

 private:
  PropertySpecification(Kind kind, bool isOptional) : kind_(std::move(kind)), isOptional_(isOptional) {}

  Kind kind_;
  bool isOptional_;
};

}  // namespace sparefold
