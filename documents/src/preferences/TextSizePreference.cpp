/*
 * Turns the stored text size name into its enum case, falling back to standard when the key is
 * missing, holds no string or names no case.
 */
#include "sparefold/documents/preferences/TextSizePreference.h"

#include "sparefold/documents/preferences/PreferenceKeys.h"
#include "sparefold/documents/preferences/PreferencesSuite.h"

namespace sparefold::documents {

// The match is exact, so "Standard" does not find "standard".
std::optional<TextSizePreference> textSizePreference(std::string_view rawValue) {
  for (const CaseName<TextSizePreference>& each : CaseNames<TextSizePreference>::cases) {
    if (each.name == rawValue) return each.value;
  }
  return std::nullopt;
}

TextSizePreference loadTextSizePreference(const PreferencesSuite& suite) {
  auto stored = suite.string(PreferenceKeys::textSizePreference);
  return stored ? textSizePreference(*stored).value_or(TextSizePreference::standard) : TextSizePreference::standard;
}

}  // namespace sparefold::documents
