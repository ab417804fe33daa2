#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

class PreferencesSuite;

// The widget text size the user chose in the desktop application; stored as its case name.
enum class TextSizePreference { smaller, standard, larger, largest };

template <>
struct CaseNames<TextSizePreference> {
  static constexpr std::string_view typeName = "TextSizePreference";
  static constexpr std::array<CaseName<TextSizePreference>, 4> cases{{
      {TextSizePreference::smaller, "smaller"},
      {TextSizePreference::standard, "standard"},
      {TextSizePreference::larger, "larger"},
      {TextSizePreference::largest, "largest"},
  }};
};

// The preference a stored raw value names; nothing for any other text.
[[nodiscard]] std::optional<TextSizePreference> textSizePreference(std::string_view rawValue);

// The preference stored in `suite`: standard when it is missing, not a text, or not one of the names.
[[nodiscard]] TextSizePreference loadTextSizePreference(const PreferencesSuite& suite);

}  // namespace sparefold
