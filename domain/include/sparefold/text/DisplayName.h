#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sparefold {

// The rules for the name the user may give to be shown in titles, such as the possessive heading over
// their Diffs. Texts are UTF-8.
struct DisplayName {
  // Counted in user-perceived characters, so an accented letter or an emoji counts once.
  static constexpr std::int64_t maxLength = 40;

  // The typed name with every run of white space or line breaks turned into one space between words,
  // cut to `maxLength` characters; absent when nothing but white space was typed.
  static std::optional<std::string> clean(std::string_view raw);

  // Whether titles in this language (an exact two-letter code such as "de") are translated whole
  // instead of being composed from `possessive`.
  static bool usesLocalizedTitle(std::string_view language);

  // The English possessive: "Sam’s", and "James’" for a name ending in s.
  static std::string possessive(std::string_view name);
};

}  // namespace sparefold
