#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/calendar/TimeOfDay.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"
#include "sparefold/host/UserTimers.h"
#include "sparefold/reminders/ReminderSchedule.h"

namespace sparefold::host {

// The reminder to log a Diff and the notifications sparefold schedules as the user's timers, changed
// alike from the terminal and the window. A change of the reminder is a change of the ledger (it is
// kept in "state.json"), followed by the notifications scheduled again.
struct ReminderSettings {
  // Reminders first turned on without a time: every other day at seven in the evening.
  static constexpr std::int64_t defaultEveryNDays = 2;
  static constexpr TimeOfDay defaultTime{.hour = 19, .minute = 0};

  struct Changed {
    ReminderSchedule schedule;
    // The notifications scheduled again, or why not: the reminder itself is kept either way.
    std::expected<UserTimers::Outcome, CommandError> timers;
  };

  // `text` as a time of day "HH:MM"; otherwise an error naming `field`.
  [[nodiscard]] static std::expected<TimeOfDay, CommandError> readTime(std::string_view field, std::string_view text);
  // The reminder turned on or off, every `everyNDays` (1 to 7; an error naming "--every" otherwise) at
  // `at`; what is not given stays as stored, or takes the defaults above. Then the notifications.
  [[nodiscard]] static std::expected<Changed, CommandError> change(const HostSession& session, bool enabled,
                                                                   std::optional<std::int64_t> everyNDays,
                                                                   std::optional<TimeOfDay> at);
  // The reminder as the ledger holds it; none when it was never set.
  [[nodiscard]] static std::expected<std::optional<ReminderSchedule>, CommandError> stored(const HostSession& session);

  // The timers of every notice now due written, the others removed; from then on they follow the
  // ledger. The user has just asked for the notifications, so a reminder already due is posted at once.
  [[nodiscard]] static std::expected<UserTimers::Outcome, CommandError> schedule(const HostSession& session);
  // Every timer removed, and no more scheduled until `schedule`.
  [[nodiscard]] static std::expected<UserTimers::Outcome, CommandError> scheduleOff(const HostSession& session);
  // Whether the notifications follow the ledger.
  [[nodiscard]] static bool scheduled(const HostSession& session);

  // "19:00", as the reminder's time is typed and shown.
  [[nodiscard]] static std::string timeText(TimeOfDay time);
};

}  // namespace sparefold::host
