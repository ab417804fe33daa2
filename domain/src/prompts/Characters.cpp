/*
 * Splits UTF-8 text into the characters a reader sees, and offers checks on code points.
 * `characters` tries ICU's grapheme rules first and falls back on code points when they are
 * missing or fail. The pieces are views into the given text, so it must outlive them.
 */
#include "prompts/Characters.h"

#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <optional>

#include "text/CharacterBreaks.h"

namespace sparefold {
namespace {

const std::uint8_t* bytesOf(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

// Should the character rules ever be missing, code points stand in for characters: never more
// generous, since a character is made of at least one code point.
std::vector<std::string_view> codePoints(std::string_view text) {
  std::vector<std::string_view> found;
  for (std::size_t next = 0; next < text.size();) {
    const std::size_t start = next;
    U8_FWD_1(bytesOf(text), next, text.size());
    found.push_back(text.substr(start, next - start));
  }
  return found;
}

std::optional<std::vector<std::string_view>> graphemeClusters(std::string_view text) {
  icu::BreakIterator* breaks = characterBreaks();
  if (breaks == nullptr) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  UText utf8 = UTEXT_INITIALIZER;
  utext_openUTF8(&utf8, text.data(), static_cast<std::int64_t>(text.size()), &status);
  // The iterator reads through `utf8`, which therefore stays open until the loop is done.
  breaks->setText(&utf8, status);
  std::vector<std::string_view> found;
  std::size_t start = 0;
  for (std::int32_t boundary = breaks->next(); U_SUCCESS(status) && boundary != icu::BreakIterator::DONE;
       boundary = breaks->next()) {
    // Over UTF-8 the boundaries are byte offsets, so they cut `text` directly. An "e" with a
    // combining acute accent takes 1 + 2 bytes: the first boundary is 3, giving one view.
    const auto end = static_cast<std::size_t>(boundary);
    found.push_back(text.substr(start, end - start));
    start = end;
  }
  utext_close(&utf8);
  if (U_FAILURE(status)) return std::nullopt;
  return found;
}

}  // namespace

std::vector<std::string_view> characters(std::string_view text) {
  if (auto clusters = graphemeClusters(text)) return std::move(*clusters);
  return codePoints(text);
}

int firstCodePoint(std::string_view character) {
  std::size_t position = 0;
  // Stays negative for an empty character; malformed bytes give a negative value as well.
  UChar32 codePoint = -1;
  if (!character.empty()) U8_NEXT(bytesOf(character), position, character.size(), codePoint);
  return codePoint;
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t position = 0; position < text.size();) {
    UChar32 codePoint = 0;
    U8_NEXT(bytesOf(text), position, text.size(), codePoint);
    if (codePoint < 0) return false;
  }
  return true;
}

}  // namespace sparefold
