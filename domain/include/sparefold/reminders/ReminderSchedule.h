#pragma once

#include <cstdint>
#include <expected>

#include "sparefold/calendar/TimeOfDay.h"
#include "sparefold/json/Codec.h"
#include "sparefold/reminders/ReminderScheduleConstructionError.h"

namespace sparefold {

// The user's setting for being reminded to log a Diff: on or off, how many days after the day of
// the last logged Diff, and at what local time.
class ReminderSchedule {
 public:
  // A new setting, checked: `everyNDays` 1–7, whether or not reminders are on. The time is taken as
  // passed (TimeOfDay::make checks it).
  [[nodiscard]] static std::expected<ReminderSchedule, ReminderScheduleConstructionError> make(bool enabled,
                                                                                               std::int64_t everyNDays,
                                                                                               TimeOfDay timeOfDay);
  // A stored setting exactly as it was stored, with no checks.
  static ReminderSchedule restoring(bool enabled, std::int64_t everyNDays, TimeOfDay timeOfDay);

  [[nodiscard]] bool enabled() const { return enabled_; }
  [[nodiscard]] std::int64_t everyNDays() const { return everyNDays_; }
  [[nodiscard]] const TimeOfDay& timeOfDay() const { return timeOfDay_; }

  friend bool operator==(const ReminderSchedule&, const ReminderSchedule&) = default;

 private:
  ReminderSchedule(bool enabled, std::int64_t everyNDays, TimeOfDay timeOfDay)
      : enabled_(enabled), everyNDays_(everyNDays), timeOfDay_(timeOfDay) {}

  bool enabled_;
  std::int64_t everyNDays_;
  TimeOfDay timeOfDay_;
};

namespace json {
template <>
struct Codec<ReminderSchedule> {
  [[nodiscard]] static std::expected<ReminderSchedule, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const ReminderSchedule& schedule);
};
}  // namespace json

}  // namespace sparefold
