/*
 * Looks texts up with gettext in the program's own domain and fills in their values. `trf` and
 * `trnf` look up first and fill afterwards, so placeholders are part of the catalogue key and a
 * translation can move them. `filled` rejects a bad text as a whole, which lets `filledOrEnglish`
 * start again from the English.
 */
#include "sparefold/translation/Text.h"

#include <libintl.h>

#include <charconv>
#include <optional>
#include <utility>

#include "sparefold/translation/Catalogue.h"

namespace sparefold::translation {

namespace {

// gettext keeps a context and its text as one key, joined by an EOT character.
constexpr char contextSeparator = '\004';

// `text` with its placeholders filled, or nothing when it is malformed or asks for a missing value.
std::optional<std::string> filled(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string result;
  result.reserve(text.size() + 16 * values.size());
  std::size_t nextValue = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char current = text[at];
    // Only a pair of equal braces is an escape; a lone `}` rejects the text.
    const bool doubled = at + 1 < text.size() && text[at + 1] == current;
    if (current == '}') {
      if (!doubled) return std::nullopt;
      result += '}';
      ++at;
      continue;
    }
    if (current != '{') {
      result += current;
      continue;
    }
    if (doubled) {
      result += '{';
      ++at;
      continue;
    }
    const std::size_t close = text.find('}', at);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view index = text.substr(at + 1, close - at - 1);
    // Only "{}" advances the counter; a numbered placeholder leaves it alone. With values a and b,
    // "{1} {} {}" gives "b a b".
    std::size_t chosen = nextValue;
    if (index.empty()) {
      ++nextValue;
    } else if (auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), chosen);
               error != std::errc{} || end != index.data() + index.size()) {
      return std::nullopt;
    }
    // Covers both kinds of placeholder, so the access below stays in range.
    if (chosen >= values.size()) return std::nullopt;
    result += values.begin()[chosen];
    // The loop's own increment then steps past the closing brace.
    at = close;
  }
  return result;
}

std::string filledOrEnglish(const char* translated, const char* english,
                            std::initializer_list<std::string_view> values) {
  if (auto text = filled(translated, values)) return *std::move(text);
  // If the English can't be filled either, it is returned raw, placeholders included.
  return filled(english, values).value_or(english);
}

}  // namespace

const char* tr(const char* english) { return ::dgettext(Catalogue::domain, english); }

const char* trc(const char* context, const char* english) {
  std::string key = std::string(context) + contextSeparator + english;
  const char* translated = ::dgettext(Catalogue::domain, key.c_str());
  // Without an entry gettext hands back the key itself, which is gone with `key`.
  return translated == key.c_str() ? english : translated;
}

const char* trn(const char* singular, const char* plural, unsigned long count) {
  return ::dngettext(Catalogue::domain, singular, plural, count);
}

std::string trf(const char* english, std::initializer_list<std::string_view> values) {
  return filledOrEnglish(tr(english), english, values);
}

std::string trnf(const char* singular, const char* plural, unsigned long count,
                 std::initializer_list<std::string_view> values) {
  // The fallback follows the English rule, whichever plural form the catalogue chose.
  const char* english = count == 1 ? singular : plural;
  return filledOrEnglish(trn(singular, plural, count), english, values);
}

}  // namespace sparefold::translation
