#include <charconv>

#include "CommandSupport.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/NotificationSchedule.h"
#include "sparefold/host/ScheduledNotice.h"
#include "sparefold/host/UserTimers.h"
#include "sparefold/reminders/ReminderSchedule.h"

namespace sparefold::host {
namespace {

// Reminders first turned on without a time: every other day at seven in the evening.
constexpr std::int64_t defaultEveryNDays = 2;
constexpr TimeOfDay defaultTime{.hour = 19, .minute = 0};

std::expected<TimeOfDay, CommandError> readTime(std::string_view text) {
  auto number = [](std::string_view digits) -> std::optional<std::int64_t> {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.size() != 2 || error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
  };
  std::optional<TimeOfDay> time;
  if (text.size() == 5 && text[2] == ':') {
    auto hour = number(text.substr(0, 2));
    auto minute = number(text.substr(3, 2));
    if (hour && minute) time = TimeOfDay::make(*hour, *minute);
  }
  if (!time) return std::unexpected(CommandError::input("--at", "\"" + std::string(text) + "\" is not a time HH:MM"));
  return *time;
}

// Writes the timers of every notice now due and removes the others; one line says what happened. The
// user has just asked for the notifications, so a reminder already due is posted at once.
std::expected<void, CommandError> reschedule(const HostSession& session, const documents::PersistedState& state) {
  auto outcome = NotificationSchedule(session, UserTimers(UserTimers::forThisUser(session.store.folder())))
                     .replace(state, ScheduledNotice::OverdueReminder::postSoon);
  if (!outcome) return std::unexpected(outcome.error());
  std::size_t waiting = outcome->scheduled.size() + outcome->kept.size();
  session.out << "Scheduled " << waiting << " notification" << (waiting == 1 ? "" : "s");
  if (!outcome->removed.empty()) session.out << ", removed " << outcome->removed.size();
  session.out << '\n';
  return {};
}

std::expected<void, CommandError> changeReminders(HostSession& session, bool enabled,
                                                  std::optional<std::int64_t> everyNDays, std::optional<TimeOfDay> at) {
  auto state = LedgerChange::apply(
      session,
      [&](documents::PersistedState& next) -> std::expected<void, CommandError> {
        const std::optional<ReminderSchedule>& stored = next.reminderSchedule;
        auto schedule =
            ReminderSchedule::make(enabled, everyNDays.value_or(stored ? stored->everyNDays() : defaultEveryNDays),
                                   at.value_or(stored ? stored->timeOfDay() : defaultTime));
        if (!schedule) return std::unexpected(CommandError::input("--every", "must be a number of days from 1 to 7"));
        next.reminderSchedule = *schedule;
        return {};
      },
      LedgerChange::Timers::leftToCommand);
  if (!state) return std::unexpected(state.error());
  const ReminderSchedule& schedule = *state->reminderSchedule;
  char time[6];
  std::snprintf(time, sizeof time, "%02d:%02d", static_cast<int>(schedule.timeOfDay().hour),
                static_cast<int>(schedule.timeOfDay().minute));
  session.out << "Reminders " << (schedule.enabled() ? "on" : "off") << ": every " << schedule.everyNDays()
              << (schedule.everyNDays() == 1 ? " day" : " days") << " after the last Diff, at " << time << '\n';
  return reschedule(session, *state);
}

std::expected<void, CommandError> setReminders(HostSession& session, const Arguments& arguments) {
  std::optional<std::int64_t> everyNDays;
  if (auto every = arguments.value("every")) {
    auto count = commandsupport::readCount("--every", *every);
    if (!count) return std::unexpected(count.error());
    everyNDays = *count;
  }
  std::optional<TimeOfDay> at;
  if (auto text = arguments.value("at")) {
    auto time = readTime(*text);
    if (!time) return std::unexpected(time.error());
    at = *time;
  }
  if (!everyNDays && !at) return std::unexpected(CommandError::usage("reminders set needs --every N or --at HH:MM"));
  return changeReminders(session, true, everyNDays, at);
}

std::expected<void, CommandError> schedule(HostSession& session, const Arguments&) {
  if (auto folder = LedgerChange::requireFolder(session); !folder) return folder;
  auto document = session.store.read();
  if (!document) return std::unexpected(document.error());
  return reschedule(session, document->state);
}

std::expected<void, CommandError> scheduleOff(HostSession& session, const Arguments&) {
  if (auto folder = LedgerChange::requireFolder(session); !folder) return folder;
  auto outcome = NotificationSchedule(session, UserTimers(UserTimers::forThisUser(session.store.folder()))).clear();
  if (!outcome) return std::unexpected(outcome.error());
  session.out << "Removed " << outcome->removed.size() << " notification" << (outcome->removed.size() == 1 ? "" : "s")
              << "; none will be scheduled until \"sparefold schedule\"\n";
  return {};
}

}  // namespace

void addScheduleCommands(CommandRegistry& registry) {
  constexpr std::string_view timersNote = "The notifications are then scheduled again, as \"sparefold schedule\" does.";
  registry.add({.name = "reminders on",
                .summary = "remind me to log a Diff (every 2 days at 19:00 unless set otherwise)",
                .details = timersNote,
                .run = [](HostSession& session, const Arguments&) {
                  return changeReminders(session, true, std::nullopt, std::nullopt);
                }});
  registry.add({.name = "reminders off",
                .summary = "stop the reminders to log a Diff",
                .details = timersNote,
                .run = [](HostSession& session, const Arguments&) {
                  return changeReminders(session, false, std::nullopt, std::nullopt);
                }});
  registry.add({.name = "reminders set",
                .synopsis = "[--every N] [--at HH:MM]",
                .summary = "remind me N days (1 to 7) after the last Diff, at HH:MM local time",
                .details = "Turns the reminders on. The notifications are then scheduled again, as\n"
                           "\"sparefold schedule\" does.",
                .options = {{.name = "every"}, {.name = "at"}},
                .run = setReminders});
  registry.add({.name = "schedule",
                .summary = "schedule the coming notifications as systemd user timers",
                .details =
                    "Writes a timer and its service to $XDG_CONFIG_HOME/systemd/user for each notification due: the\n"
                    "next reminder to log a Diff (\"com.sparefold.F.reminder\"; one already due comes a minute\n"
                    "later), each plan's check-in (\"com.sparefold.F.checkin.PLAN\"), Sunday's weekly recap at\n"
                    "18:00 (\"com.sparefold.F.recap\") and, now and then, a weekend push asking for feedback\n"
                    "(\"com.sparefold.F.feedback\", remembered in \"feedback.json\"). F, twelve hexadecimal digits\n"
                    "of a hash of the data folder's real path, keeps each ledger's timers its own. The service runs\n"
                    "\"sparefold-notify --post\", which posts the notification and removes its timer. Timers no\n"
                    "longer due are removed. The user's service manager is reloaded once; when it cannot be\n"
                    "reached nothing is written. From then on the timers follow every change of the ledger, until\n"
                    "\"sparefold schedule off\".",
                .run = schedule});
  registry.add(
      {.name = "schedule off",
       .summary = "remove every scheduled notification and stop scheduling them",
       .details = "The reminder setting is kept; \"sparefold schedule\" or \"sparefold reminders on\" starts again.",
       .run = scheduleOff});
}

}  // namespace sparefold::host
