#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"

namespace sparefold::host {

// How a report's texts reach a terminal: measured in columns as the terminal draws them, cleaned of
// what the terminal would obey rather than show, and emphasised only when the caller asks for colour.
struct TerminalText {
  // The columns `utf8` takes: one per grapheme cluster, two for a cluster with a wide or full-width
  // character (East Asian ideographs, emoji), so combining marks add nothing.
  [[nodiscard]] static std::int64_t displayWidth(std::string_view utf8);
  // `text` with every control character (escape sequences included) and every invalid byte replaced
  // by U+FFFD: names and labels come from the document and must never drive the terminal.
  [[nodiscard]] static std::string shown(std::string_view text);
  // Bold, for headings; plain without colour.
  [[nodiscard]] static std::string strong(std::string_view text, bool colour);
  // Green, for money kept; plain without colour.
  [[nodiscard]] static std::string kept(std::string_view text, bool colour);
  // "2026-11-20 09:00": the local wall-clock minute of `instant` in the user's calendar.
  [[nodiscard]] static std::string localMinute(Instant instant, const UserCalendar& calendar);
};

}  // namespace sparefold::host
