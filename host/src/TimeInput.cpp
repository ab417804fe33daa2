/*
 * Turns the text of a time option into an instant, or into an error that names the option. A day
 * or a clock time without an offset is read in the user's calendar, while an RFC 3339 time carries
 * its own offset. Whatever the form, the instant then has to fall on a day and month that the
 * ledger's keys can hold.
 */
#include "sparefold/host/TimeInput.h"

#include <absl/time/time.h>

#include <charconv>
#include <string>

#include "sparefold/calendar/DayKey.h"
#include "sparefold/calendar/MonthKey.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

std::optional<std::int64_t> twoDigits(std::string_view text) {
  std::int64_t number = 0;
  if (text.size() != 2) return std::nullopt;
  auto [end, error] = std::from_chars(text.data(), text.data() + 2, number);
  // from_chars succeeds on "7x" by stopping after the 7, so the end position has to be checked as
  // well.
  if (error != std::errc{} || end != text.data() + 2) return std::nullopt;
  return number;
}

// "HH:MM" within a day.
std::optional<std::pair<std::int64_t, std::int64_t>> clockTime(std::string_view text) {
  // The exact length sends longer forms such as "09:30:00Z" back to the caller, which then tries
  // them as RFC 3339.
  if (text.size() != 5 || text[2] != ':') return std::nullopt;
  auto hour = twoDigits(text.substr(0, 2));
  auto minute = twoDigits(text.substr(3, 2));
  if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  return std::pair{*hour, *minute};
}

// Records store an instant's day and month keys, which hold years 0001 to 9999 only: an instant whose
// day in the user's calendar falls outside them would be written into a ledger no reader accepts.
std::expected<Instant, CommandError> withinKeys(std::string_view field, std::string_view text, Instant instant,
                                                const UserCalendar& calendar) {
  // The typed day can be valid while the day in the user's calendar is not:
  // "9999-12-31T23:30:00-05:00" is already in the year 10000 in UTC. So the keys are made from the
  // instant and parsed back, not taken from the text.
  DayKey day = PeriodKeys::dayKey(instant, calendar);
  if (DayKey::parse(day.value()) && MonthKey::parse(PeriodKeys::monthKey(instant, calendar).value())) return instant;
  // TRANSLATORS: {0} is the time typed, {1} the day it falls on (YYYY-MM-DD), {2} the option's name.
  return std::unexpected(CommandError::input(
      field, translation::trf("\"{0}\" falls on {1} in your time zone; --{2} must name a day from 0001-01-01 to "
                              "9999-12-31",
                              {text, day.value(), field})));
}

std::expected<Instant, CommandError> parsed(std::string_view field, std::string_view text,
                                            const UserCalendar& calendar) {
  auto refused = [&] {
    return std::unexpected(CommandError::input(
        field, translation::trf("\"{}\" is not a date (YYYY-MM-DD, YYYY-MM-DDTHH:MM or an RFC 3339 time)", {text})));
  };
  std::string_view dayText = text.substr(0, 10);
  std::optional<DayKey> day = DayKey::parse(dayText);
  if (!day) return refused();
  // A day alone means noon in the user's calendar, so "2024-03-05" stands for 12:00 on that day,
  // well away from either midnight.
  if (text.size() == 10) return PeriodKeys::instant({.of = *day, .hour = 12, .minute = 0, .calendar = calendar});
  if (text[10] != 'T') return refused();
  // "2024-03-05T09:30" ends here as local time. "2024-03-05T25:00" fails here and again below,
  // where seconds and an offset are required, and so is refused.
  if (auto local = clockTime(text.substr(11)); local) {
    return PeriodKeys::instant({.of = *day, .hour = local->first, .minute = local->second, .calendar = calendar});
  }
  absl::Time exact;
  std::string error;
  if (!absl::ParseTime(absl::RFC3339_full, std::string(text), &exact, &error)) return refused();
  return Instant::fromTime(exact);
}

}  // namespace

std::expected<Instant, CommandError> TimeInput::read(std::string_view field, std::string_view text,
                                                     const UserCalendar& calendar) {
  auto instant = parsed(field, text, calendar);
  if (!instant) return instant;
  return withinKeys(field, text, *instant, calendar);
}

}  // namespace sparefold::host
