/*
 * Turns typed text into a local minute to show, and writes that minute as text such as
 * 2026-03-05T09:07.
 */
#include "sparefold/app/WhenPick.h"

#include <array>
#include <cstdio>
#include <optional>

#include "sparefold/host/TimeInput.h"

namespace sparefold::app {

std::string WhenPick::text() const {
  std::array<char, 48> written{};
  std::snprintf(written.data(), written.size(), "%04lld-%02d-%02dT%02d:%02d", static_cast<long long>(minute.year()),
                minute.month(), minute.day(), minute.hour(), minute.minute());
  return written.data();
}

WhenPick WhenPick::shown(std::string_view typed, Instant now, const UserCalendar& calendar) {
  auto named = host::TimeInput::read("at", typed, calendar);
  // Text that cannot be read falls back to now; an instant without a local time ends as
  // 1970-01-01T00:00, the default of absl.
  std::optional<absl::CivilSecond> local = calendar.civilSecond(named ? *named : now);
  return {absl::CivilMinute(local.value_or(absl::CivilSecond()))};
}

}  // namespace sparefold::app
