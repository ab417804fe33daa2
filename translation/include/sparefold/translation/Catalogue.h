#pragma once

#include <filesystem>

namespace sparefold::translation {

// The catalogues every program's texts are looked up in: one text domain for the whole install, in
// the `share/locale` of the tree the program runs from (its prefix once installed, the build folder
// in the build tree), so a relocated install and the tests find theirs without a setting.
struct Catalogue {
  static constexpr const char* domain = "sparefold";

  // Follows the user's LC_ALL / LC_MESSAGES / LANG (and LANGUAGE's list) for the words, and nothing
  // else of the locale: numbers, money and dates are formatted by ICU from the same settings, and the
  // C library's number formatting stays the "C" one that the documents are written in.
  static void useUsersLanguage();

  // The folder the catalogues are read from; `useUsersLanguage` binds it.
  [[nodiscard]] static std::filesystem::path folder();
};

}  // namespace sparefold::translation
