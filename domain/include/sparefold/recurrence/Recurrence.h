#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <vector>

#include "sparefold/calendar/CivilDate.h"
#include "sparefold/calendar/DayKey.h"
#include "sparefold/json/Codec.h"
#include "sparefold/recurrence/RecurrenceEnd.h"
#include "sparefold/recurrence/RecurrenceError.h"
#include "sparefold/recurrence/RecurrenceFrequency.h"
#include "sparefold/recurrence/RecurrenceMoment.h"
#include "sparefold/recurrence/RecurrenceMonthlyMode.h"
#include "sparefold/recurrence/RecurrencePreset.h"

namespace sparefold {

// When a recurring plan repeats: every `interval` days, weeks, months or years from `startDate`, at
// `timeOfDayMinutes`, until the optional end day. All of it is civil-date arithmetic: no instant and
// no time zone enter here, callers form day keys and minutes in the user's calendar first. Weekday
// numbers are 1 = Sunday … 7 = Saturday whatever the user's first weekday, and weekly blocks run
// Sunday to Saturday.
class Recurrence {
 public:
  static constexpr std::int64_t maxInterval = 999;

  // The seven fields as given; `make` checks and normalises them.
  struct Draft {
    RecurrenceFrequency frequency = RecurrenceFrequency::daily;
    std::int64_t interval = 1;
    std::vector<std::int64_t> weekdays = {};
    std::optional<RecurrenceMonthlyMode> monthlyMode = std::nullopt;
    DayKey startDate;
    std::int64_t timeOfDayMinutes;
    RecurrenceEnd end = RecurrenceEnd::never();
  };

  // A preset the user picked, with the choices that go with it.
  struct PresetDraft {
    RecurrencePreset preset = RecurrencePreset::daily;
    DayKey startDate;
    std::int64_t timeOfDayMinutes;
    std::vector<std::int64_t> weekdays = {};  // used by `weekly` and `custom` only
    RecurrenceEnd end = RecurrenceEnd::never();
  };

  // Checks interval, time of day, weekdays and monthly mode in that order, then keeps only what the
  // frequency uses: sorted distinct weekdays (the start day's weekday when none are given) for
  // weekly, a monthly mode (the start day's day of the month when none is given) for monthly.
  [[nodiscard]] static std::expected<Recurrence, RecurrenceError> make(Draft draft);
  // The recurrence of a preset; only the time of day, and for `weekly` and `custom` the weekdays,
  // can be wrong.
  [[nodiscard]] static std::expected<Recurrence, RecurrenceError> make(PresetDraft draft);

  [[nodiscard]] RecurrenceFrequency frequency() const { return frequency_; }
  [[nodiscard]] std::int64_t interval() const { return interval_; }
  [[nodiscard]] const std::vector<std::int64_t>& weekdays() const { return weekdays_; }
  [[nodiscard]] const std::optional<RecurrenceMonthlyMode>& monthlyMode() const { return monthlyMode_; }
  [[nodiscard]] const DayKey& startDate() const { return startDate_; }
  [[nodiscard]] std::int64_t timeOfDayMinutes() const { return timeOfDayMinutes_; }
  [[nodiscard]] const RecurrenceEnd& end() const { return end_; }

  // The preset this recurrence is, `custom` when it is none of the others; end and time play no part.
  [[nodiscard]] RecurrencePreset preset() const;

  // Whether the day with that epoch-day number is an occurrence day (the end day is not consulted).
  [[nodiscard]] bool matches(std::int64_t epochDay) const;
  // The first `limit` occurrences on the days `from` through `through` (within start and end), in order.
  [[nodiscard]] std::vector<RecurrenceMoment> occurrences(const DayKey& from, const DayKey& through,
                                                          std::int64_t limit) const;
  // The first occurrence strictly after `after`, looked for up to (interval + 1) × 366 + 31 days
  // after `after`'s day (or the start, when later).
  [[nodiscard]] std::optional<RecurrenceMoment> nextOccurrence(const RecurrenceMoment& after) const;
  // The latest occurrence not after `atOrBefore` and on or after the day numbered `notBefore`.
  [[nodiscard]] std::optional<RecurrenceMoment> latestOccurrence(const RecurrenceMoment& atOrBefore,
                                                                 std::optional<std::int64_t> notBefore) const;

  friend bool operator==(const Recurrence&, const Recurrence&) = default;

 private:
  explicit Recurrence(Draft normalised);

  // The days that can hold an occurrence: from the start through the end day, both read once.
  // Absent when a key does not name a day (only an unchecked `DayKey::of` can make one).
  struct DaySpan {
    CivilDate start;
    std::int64_t firstEpochDay = 0;
    std::int64_t lastEpochDay = 0;
    friend bool operator==(const DaySpan&, const DaySpan&) = default;
  };
  static std::optional<DaySpan> daySpanOf(const DayKey& startDate, const RecurrenceEnd& end);

  [[nodiscard]] RecurrenceMoment momentOn(std::int64_t epochDay) const;

  RecurrenceFrequency frequency_;
  std::int64_t interval_;
  std::vector<std::int64_t> weekdays_;
  std::optional<RecurrenceMonthlyMode> monthlyMode_;
  DayKey startDate_;
  std::int64_t timeOfDayMinutes_;
  RecurrenceEnd end_;
  std::optional<DaySpan> days_;
};

namespace json {
template <>
struct Codec<Recurrence> {
  [[nodiscard]] static std::expected<Recurrence, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const Recurrence& recurrence);
};
}  // namespace json

}  // namespace sparefold
