#include "sparefold/text/DisplayName.h"

#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <set>

#include "text/CharacterBreaks.h"

namespace sparefold {
namespace {

constexpr std::string_view rightSingleQuotationMark = "\u2019";

void appendWord(std::string& joined, std::string_view word) {
  if (word.empty()) return;
  if (!joined.empty()) joined += ' ';
  joined += word;
}

// Splits at every code point with the Unicode White_Space property (tabs, line breaks, no-break spaces
// included). Bytes that are not valid UTF-8 are no white space: they stay in their word as typed.
std::string joinedWords(std::string_view raw) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(raw.data());
  std::string joined;
  std::size_t wordStart = 0;
  for (std::size_t next = 0; next < raw.size();) {
    const std::size_t codePointStart = next;
    UChar32 codePoint = 0;
    U8_NEXT(bytes, next, raw.size(), codePoint);
    if (!u_isUWhiteSpace(codePoint)) continue;
    appendWord(joined, raw.substr(wordStart, codePointStart - wordStart));
    wordStart = next;
  }
  appendWord(joined, raw.substr(wordStart));
  return joined;
}

// Byte length of the first `count` grapheme clusters of `text`, or nullopt when ICU cannot segment it.
std::optional<std::size_t> byteLengthOfCharacters(std::string_view text, std::int64_t count) {
  icu::BreakIterator* breaks = characterBreaks();
  if (breaks == nullptr) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  UText utf8 = UTEXT_INITIALIZER;
  utext_openUTF8(&utf8, text.data(), static_cast<std::int64_t>(text.size()), &status);
  breaks->setText(&utf8, status);
  std::size_t end = 0;
  for (std::int64_t counted = 0; U_SUCCESS(status) && counted < count; ++counted) {
    const std::int32_t boundary = breaks->next();
    if (boundary == icu::BreakIterator::DONE) break;
    end = static_cast<std::size_t>(boundary);
  }
  utext_close(&utf8);
  if (U_FAILURE(status)) return std::nullopt;
  return end;
}

// Should the character rules ever be missing, cutting at code points still keeps the name within the
// limit, since a character is made of at least one code point.
std::size_t byteLengthOfCodePoints(std::string_view text, std::int64_t count) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  std::size_t end = 0;
  U8_FWD_N(bytes, end, text.size(), static_cast<std::int32_t>(count));
  return end;
}

std::string firstCharacters(std::string text, std::int64_t count) {
  // Every character takes at least one byte, so a short enough text needs no segmenting.
  if (text.size() <= static_cast<std::size_t>(count)) return text;
  const std::optional<std::size_t> clusterBytes = byteLengthOfCharacters(text, count);
  text.resize(clusterBytes ? *clusterBytes : byteLengthOfCodePoints(text, count));
  return text;
}

}  // namespace

std::optional<std::string> DisplayName::clean(std::string_view raw) {
  std::string cleaned = firstCharacters(joinedWords(raw), maxLength);
  if (cleaned.empty()) return std::nullopt;
  return cleaned;
}

bool DisplayName::usesLocalizedTitle(std::string_view language) {
  // Both the current and the older codes of Indonesian (id, in) and Hebrew (he, iw), since systems
  // still report either.
  static const std::set<std::string_view> wholeTitleLanguages{"ar", "de", "es", "fr", "he", "hi", "id",
                                                              "in", "it", "iw", "ja", "ko", "nl", "pl",
                                                              "pt", "sv", "th", "tr", "vi", "zh"};
  return wholeTitleLanguages.contains(language);
}

std::string DisplayName::possessive(std::string_view name) {
  std::string result(name);
  result += rightSingleQuotationMark;
  if (!name.ends_with('s') && !name.ends_with('S')) result += 's';
  return result;
}

}  // namespace sparefold
