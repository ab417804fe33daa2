/*
 * Builds reminder schedules, with a range check for new ones and none for stored ones, and
 * converts them to and from JSON.
 */
#include "sparefold/reminders/ReminderSchedule.h"

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {

std::expected<ReminderSchedule, ReminderScheduleConstructionError> ReminderSchedule::make(bool enabled,
                                                                                          std::int64_t everyNDays,
                                                                                          TimeOfDay timeOfDay) {
  // Both ends are allowed: 1 and 7 pass, 0 and 8 are refused. The time of day is taken as given.
  if (everyNDays < 1 || everyNDays > 7) return std::unexpected(ReminderScheduleConstructionError::everyNDaysOutOfRange);
  return ReminderSchedule(enabled, everyNDays, timeOfDay);
}

// A day count outside 1 to 7 comes through unchanged, so readers of a schedule must not rely on
// the range that `make` enforces.
ReminderSchedule ReminderSchedule::restoring(bool enabled, std::int64_t everyNDays, TimeOfDay timeOfDay) {
  return ReminderSchedule(enabled, everyNDays, timeOfDay);
}

namespace json {

// The numbers are taken as stored: neither the day count nor the time is checked.
std::expected<ReminderSchedule, DecodeError> Codec<ReminderSchedule>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    // Separate locals fix the order in which the fields are read; as arguments of one call they
    // could be read in any order.
    bool enabled = object.required<bool>("enabled");
    std::int64_t everyNDays = object.required<std::int64_t>("everyNDays");
    TimeOfDay timeOfDay = object.required<TimeOfDay>("timeOfDay");
    return ReminderSchedule::restoring(enabled, everyNDays, timeOfDay);
  });
}

void Codec<ReminderSchedule>::encode(Writer& writer, const ReminderSchedule& schedule) {
  writer.object()
      .field("enabled", schedule.enabled())
      .field("everyNDays", schedule.everyNDays())
      .field("timeOfDay", schedule.timeOfDay());
}

}  // namespace json
}  // namespace sparefold
