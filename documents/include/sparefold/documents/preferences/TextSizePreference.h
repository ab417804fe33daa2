#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold::documents {

class PreferencesSuite;

// The widget text size the user chose in the desktop application; stored as its case name.
enum class TextSizePreference { smaller, standard, larger, largest };

}  // namespace sparefold::documents

namespace sparefold {

template <>
struct CaseNames<documents::TextSizePreference> {
  static constexpr std::string_view typeName = "TextSizePreference";
  static constexpr std::array<CaseName<documents::TextSizePreference>, 4> cases{{
      {documents::TextSizePreference::smaller, "smaller"},
      {documents::TextSizePreference::standard, "standard"},
      {documents::TextSizePreference::larger, "larger"},
      {documents::TextSizePreference::largest, "largest"},
  }};
};

}  // namespace sparefold

namespace sparefold::documents {

// The preference a stored raw value names; nothing for any other text.
[[nodiscard]] std::optional<TextSizePreference> textSizePreference(std::string_view rawValue);

// The preference stored in `suite`: standard when it is missing, not a text, or not one of the names.
[[nodiscard]] TextSizePreference loadTextSizePreference(const PreferencesSuite& suite);

}  // namespace sparefold::documents
