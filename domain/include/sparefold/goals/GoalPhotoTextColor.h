#pragma once

#include <expected>
#include <string_view>

#include "sparefold/json/Codec.h"

namespace sparefold {

// The colour of text drawn over a goal's photo, chosen by the user to stay readable on it.
enum class GoalPhotoTextColor { light, dark };

// The stored case name, which is also what identifies a colour in a list of choices.
[[nodiscard]] std::string_view id(GoalPhotoTextColor color);

namespace json {
template <>
struct Codec<GoalPhotoTextColor> {
  static std::expected<GoalPhotoTextColor, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, GoalPhotoTextColor color);
};
}  // namespace json

}  // namespace sparefold
