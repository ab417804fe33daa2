/*
 * Prepares text for a terminal and measures the columns it takes up. Styling has to come last:
 * shown() would replace the escape character that starts a style, and displayWidth() would count
 * the style codes as visible text.
 */
#include "sparefold/host/reports/TerminalText.h"

#include <absl/time/civil_time.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <memory>

namespace sparefold::host {
namespace {

constexpr UChar32 replacement = 0xFFFD;

bool isWide(UChar32 codePoint) {
  auto width = static_cast<UEastAsianWidth>(u_getIntPropertyValue(codePoint, UCHAR_EAST_ASIAN_WIDTH));
  return width == U_EA_WIDE || width == U_EA_FULLWIDTH || u_hasBinaryProperty(codePoint, UCHAR_EMOJI_PRESENTATION);
}

// One wide code point makes the whole cluster 2 columns, however many it holds: several emoji
// joined into one count 2, not their sum, and a letter with a combining accent counts 1.
std::int64_t clusterWidth(const icu::UnicodeString& text, std::int32_t start, std::int32_t end) {
  for (std::int32_t index = start; index < end; index = text.moveIndex32(index, 1)) {
    if (isWide(text.char32At(index))) return 2;
  }
  return 1;
}

std::string wrapped(std::string_view text, std::string_view style, bool colour) {
  if (!colour) return std::string(text);
  return std::string("\x1b[") + std::string(style) + "m" + std::string(text) + "\x1b[0m";
}

}  // namespace

std::int64_t TerminalText::displayWidth(std::string_view utf8) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> clusters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // Without a break iterator, the width falls back to one column for each code point, wide or not.
  if (U_FAILURE(status)) return text.countChar32();
  clusters->setText(text);
  std::int64_t width = 0;
  // Each pair of neighbouring boundaries encloses one cluster; empty text has no second boundary
  // and so measures 0.
  for (std::int32_t start = clusters->first(), end = clusters->next(); end != icu::BreakIterator::DONE;
       start = end, end = clusters->next()) {
    width += clusterWidth(text, start, end);
  }
  return width;
}

std::string TerminalText::shown(std::string_view text) {
  // Reading the bytes as UTF-8 already turns every invalid sequence into U+FFFD.
  icu::UnicodeString characters = icu::UnicodeString::fromUTF8(text);
  icu::UnicodeString clean;
  for (std::int32_t index = 0; index < characters.length(); index = characters.moveIndex32(index, 1)) {
    UChar32 codePoint = characters.char32At(index);
    // Tab, newline and escape are control characters too, so each becomes one U+FFFD and cannot
    // move the cursor or start a style.
    clean.append(u_charType(codePoint) == U_CONTROL_CHAR ? replacement : codePoint);
  }
  std::string utf8;
  return clean.toUTF8String(utf8);
}

std::string TerminalText::strong(std::string_view text, bool colour) { return wrapped(text, "1", colour); }

std::string TerminalText::kept(std::string_view text, bool colour) { return wrapped(text, "32", colour); }

std::string TerminalText::localMinute(Instant instant, const UserCalendar& calendar) {
  std::optional<absl::CivilSecond> local = calendar.civilSecond(instant);
  // The calendar may have no local time for the instant; a question mark then stands in its place.
  if (!local) return "?";
  std::array<char, 40> text{};
  std::snprintf(text.data(), text.size(), "%04lld-%02d-%02d %02d:%02d", static_cast<long long>(local->year()),
                local->month(), local->day(), local->hour(), local->minute());
  return text.data();
}

}  // namespace sparefold::host
