/*
 * Reads and changes the reminder setting and keeps the user's notification timers in step with it.
 * A change writes the ledger first, then replaces the timers from the state that the write
 * returned. Scheduling and clearing act on the timers without a ledger change. The timer object is
 * built anew for each call from the store's folder, so nothing about timers is remembered here
 * between calls.
 */
#include "sparefold/host/ReminderSettings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/NotificationSchedule.h"
#include "sparefold/host/ScheduledNotice.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

// Two decimal digits and nothing else: not a sign, which the number reading would take ("-0").
std::optional<std::int64_t> twoDigits(std::string_view digits) {
  if (!std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The length test also refuses an empty text, which passes the digit test above because that
  // holds for no characters at all. "7" and "123" fail here too, while "07" gives 7.
  if (digits.size() != 2 || error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

NotificationSchedule notifications(const HostSession& session) {
  return NotificationSchedule(session, UserTimers(UserTimers::forThisUser(session.store.folder())));
}

}  // namespace

// The shape is strict: five characters with the colon in the middle. "09:30" gives hour 9 and
// minute 30, while "9:30" is refused. Whether the two numbers form a time is left to
// TimeOfDay::make. The field serves only to label the error.
std::expected<TimeOfDay, CommandError> ReminderSettings::readTime(std::string_view field, std::string_view text) {
  std::optional<TimeOfDay> time;
  if (text.size() == 5 && text[2] == ':') {
    auto hour = twoDigits(text.substr(0, 2));
    auto minute = twoDigits(text.substr(3, 2));
    if (hour && minute) time = TimeOfDay::make(*hour, *minute);
  }
  // TRANSLATORS: {} is what was typed; HH:MM stays as it is.
  if (!time) return std::unexpected(CommandError::input(field, translation::trf("\"{}\" is not a time HH:MM", {text})));
  return *time;
}

// An interval or time that is not given keeps its stored value, and the defaults apply only when
// no schedule is stored. With 3 days at 08:00 stored, passing only 09:15 gives 3 days at 09:15.
// The enabled flag is replaced each time.
std::expected<ReminderSettings::Changed, CommandError> ReminderSettings::change(const HostSession& session,
                                                                                bool enabled,
                                                                                std::optional<std::int64_t> everyNDays,
                                                                                std::optional<TimeOfDay> at) {
  auto state = LedgerChange::apply(
      session,
      [&](documents::PersistedState& next) -> std::expected<void, CommandError> {
        // This refers to the very field that is overwritten below, so the new schedule is built
        // completely before it is assigned.
        const std::optional<ReminderSchedule>& stored = next.reminderSchedule;
        auto schedule =
            ReminderSchedule::make(enabled, everyNDays.value_or(stored ? stored->everyNDays() : defaultEveryNDays),
                                   at.value_or(stored ? stored->timeOfDay() : defaultTime));
        if (!schedule)
          return std::unexpected(
              CommandError::input("--every", translation::tr("must be a number of days from 1 to 7")));
        next.reminderSchedule = *schedule;
        return {};
      },
      LedgerChange::Timers::leftToCommand);
  if (!state) return std::unexpected(state.error());
  // The ledger has been written by now, so a timer failure travels inside the result and does not
  // turn the whole change into an error. The schedule can be dereferenced because the callback has
  // just set it.
  return Changed{.schedule = *state->reminderSchedule,
                 .timers = notifications(session).replace(*state, ScheduledNotice::OverdueReminder::postSoon)};
}

// Two kinds of absence are kept apart: an error means the ledger could not be read, an empty
// optional that it holds no reminder schedule.
std::expected<std::optional<ReminderSchedule>, CommandError> ReminderSettings::stored(const HostSession& session) {
  auto document = session.store.read();
  if (!document) return std::unexpected(document.error());
  return document->state.reminderSchedule;
}

std::expected<UserTimers::Outcome, CommandError> ReminderSettings::schedule(const HostSession& session) {
  // Checked before the ledger is read, so a folder problem is the error that gets reported.
  if (auto folder = LedgerChange::requireFolder(session); !folder) return std::unexpected(folder.error());
  auto document = session.store.read();
  if (!document) return std::unexpected(document.error());
  return notifications(session).replace(document->state, ScheduledNotice::OverdueReminder::postSoon);
}

std::expected<UserTimers::Outcome, CommandError> ReminderSettings::scheduleOff(const HostSession& session) {
  if (auto folder = LedgerChange::requireFolder(session); !folder) return std::unexpected(folder.error());
  return notifications(session).clear();
}

bool ReminderSettings::scheduled(const HostSession& session) { return notifications(session).isOn(); }

std::string ReminderSettings::timeText(TimeOfDay time) {
  // Room for five characters and the closing null. Hour 7 and minute 5 give "07:05", the form that
  // readTime accepts.
  char text[6];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(time.hour), static_cast<int>(time.minute));
  return text;
}

}  // namespace sparefold::host
