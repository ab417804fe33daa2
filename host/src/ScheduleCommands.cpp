/*
 * Provides the commands that turn the reminders on, off or to another rhythm, and those that
 * schedule or clear the notifications. The three reminder commands meet in one function, which
 * stores the setting, prints it and then reports on the timers. Plain scheduling ends in that same
 * timer report, so both word the outcome alike. Errors are returned to the caller and not printed
 * here.
 */
#include "CommandSupport.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/ReminderSettings.h"
#include "sparefold/host/UserTimers.h"
#include "sparefold/reminders/ReminderSchedule.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using translation::tr;
using translation::trnf;

// Takes the outcome with its possible error, so callers can hand over what they got without
// looking at it. Nothing is printed when it holds an error.
std::expected<void, CommandError> sayScheduled(const HostSession& session,
                                               const std::expected<UserTimers::Outcome, CommandError>& outcome) {
  if (!outcome) return std::unexpected(outcome.error());
  // Timers that were left in place count as well, because the message tells how many notifications
  // are now waiting. With 2 newly scheduled and 3 kept it says 5.
  const std::size_t waiting = outcome->scheduled.size() + outcome->kept.size();
  const std::string count = std::to_string(waiting);
  // Removals are mentioned only when there were some. In that message the waiting number alone
  // picks singular or plural: 1 waiting and 4 removed gives "Scheduled 1 notification, removed 4".
  if (outcome->removed.empty()) {
    // TRANSLATORS: {} is the number of notifications now waiting to be posted.
    session.out << trnf("Scheduled {} notification", "Scheduled {} notifications", waiting, {count}) << '\n';
  } else {
    // TRANSLATORS: {0} is the number of notifications now waiting to be posted, {1} the number of those
    // removed (no longer due).
    session.out << trnf("Scheduled {0} notification, removed {1}", "Scheduled {0} notifications, removed {1}", waiting,
                        {count, std::to_string(outcome->removed.size())})
                << '\n';
  }
  return {};
}

// An empty interval or time means "leave as stored", which is how turning the reminders on or off
// keeps the user's rhythm.
std::expected<void, CommandError> changeReminders(HostSession& session, bool enabled,
                                                  std::optional<std::int64_t> everyNDays, std::optional<TimeOfDay> at) {
  auto changed = ReminderSettings::change(session, enabled, everyNDays, at);
  if (!changed) return std::unexpected(changed.error());
  // What is printed comes from the stored schedule and not from the arguments, so parts the user
  // did not type are shown with the values in force. The line names interval and time for
  // reminders that are off as well.
  const ReminderSchedule& schedule = changed->schedule;
  // The number chooses the plural form, while its text fills the placeholder. A schedule's
  // interval is at least 1, so the conversion to an unsigned type loses no sign.
  const auto days = static_cast<unsigned long>(schedule.everyNDays());
  const std::string count = std::to_string(schedule.everyNDays());
  const std::string time = ReminderSettings::timeText(schedule.timeOfDay());
  // TRANSLATORS: {0} is the number of days, {1} the time of day (HH:MM).
  session.out << (schedule.enabled()
                      ? trnf("Reminders on: every {0} day after the last Diff, at {1}",
                             "Reminders on: every {0} days after the last Diff, at {1}", days, {count, time})
                      // TRANSLATORS: {0} is the number of days, {1} the time of day (HH:MM).
                      : trnf("Reminders off: every {0} day after the last Diff, at {1}",
                             "Reminders off: every {0} days after the last Diff, at {1}", days, {count, time}))
              << '\n';
  // Comes after the setting has been printed. If the timers fail, the user still sees the setting
  // that was stored, and the command then ends with the timer error.
  return sayScheduled(session, changed->timers);
}

// Both options are read before anything is changed, so a mistyped time also keeps a valid interval
// from being stored.
std::expected<void, CommandError> setReminders(HostSession& session, const Arguments& arguments) {
  std::optional<std::int64_t> everyNDays;
  if (auto every = arguments.value("every")) {
    // The option is looked up without dashes but named with them in errors, as the user typed it.
    auto count = commandsupport::readCount("--every", *every);
    if (!count) return std::unexpected(count.error());
    everyNDays = *count;
  }
  std::optional<TimeOfDay> at;
  if (auto text = arguments.value("at")) {
    auto time = ReminderSettings::readTime("--at", *text);
    if (!time) return std::unexpected(time.error());
    at = *time;
  }
  // With neither option the call would do just what "reminders on" does, so it is refused as wrong
  // usage. One of the two is enough.
  if (!everyNDays && !at)
    return std::unexpected(CommandError::usage(tr("reminders set needs --every N or --at HH:MM")));
  // Passing true means that setting a rhythm also turns on reminders that were off.
  return changeReminders(session, true, everyNDays, at);
}

std::expected<void, CommandError> schedule(HostSession& session, const Arguments&) {
  return sayScheduled(session, ReminderSettings::schedule(session));
}

// Clears the timers without changing the ledger, so the stored interval and time are still there
// when scheduling starts again.
std::expected<void, CommandError> scheduleOff(HostSession& session, const Arguments&) {
  auto outcome = ReminderSettings::scheduleOff(session);
  if (!outcome) return std::unexpected(outcome.error());
  // Only the removed timers are reported. Finding none is no error; the message then carries 0.
  const std::size_t removed = outcome->removed.size();
  // TRANSLATORS: {} is the number of notifications removed; "sparefold schedule" is a command and stays as it is.
  session.out << trnf("Removed {} notification; none will be scheduled until \"sparefold schedule\"",
                      "Removed {} notifications; none will be scheduled until \"sparefold schedule\"", removed,
                      {std::to_string(removed)})
              << '\n';
  return {};
}

}  // namespace

void addScheduleCommands(CommandRegistry& registry) {
  // One note serves both switching commands. Setting a rhythm has its own text, because it must
  // also say that it turns the reminders on.
  const char* timersNote =
      translation::translatable("The notifications are then scheduled again, as \"sparefold schedule\" does.");
  // Both values are passed empty, so the rhythm in the summary applies only to a ledger with no
  // stored schedule. One that holds 3 days at 08:00 gets exactly that back.
  registry.add(
      {.name = "reminders on",
       .summary = translation::translatable("remind me to log a Diff (every 2 days at 19:00 unless set otherwise)"),
       .details = timersNote,
       .run = [](HostSession& session, const Arguments&) {
         return changeReminders(session, true, std::nullopt, std::nullopt);
       }});
  // The schedule is stored as disabled and not removed, so its interval and time survive until the
  // reminders are turned on again.
  registry.add({.name = "reminders off",
                .summary = translation::translatable("stop the reminders to log a Diff"),
                .details = timersNote,
                .run = [](HostSession& session, const Arguments&) {
                  return changeReminders(session, false, std::nullopt, std::nullopt);
                }});
  // The synopsis shows each option as optional on its own; that at least one must be present is
  // checked by the handler and not by this entry.
  registry.add(
      {.name = "reminders set",
       .synopsis = "[--every N] [--at HH:MM]",
       .summary = translation::translatable("remind me N days (1 to 7) after the last Diff, at HH:MM local time"),
       .details = translation::translatable("Turns the reminders on. The notifications are then scheduled again, as\n"
                                            "\"sparefold schedule\" does."),
       .options = {{.name = "every"}, {.name = "at"}},
       .run = setReminders});
  registry.add({.name = "schedule",
                .summary = translation::translatable("schedule the coming notifications as systemd user timers"),
                .details = translation::translatable(
                    "Writes a timer and its service to $XDG_CONFIG_HOME/systemd/user for each notification due: the\n"
                    "next reminder to log a Diff (\"com.sparefold.F.reminder\"; one already due comes a minute\n"
                    "later), each plan's check-in (\"com.sparefold.F.checkin.PLAN\"), Sunday's weekly recap at\n"
                    "18:00 (\"com.sparefold.F.recap\") and, now and then, a weekend push asking for feedback\n"
                    "(\"com.sparefold.F.feedback\", remembered in \"feedback.json\"). F, twelve hexadecimal digits\n"
                    "of a hash of the data folder's real path, keeps each ledger's timers its own. The service runs\n"
                    "\"sparefold-notify --post\", which posts the notification and removes its timer. Timers no\n"
                    "longer due are removed. The user's service manager is reloaded once; when it cannot be\n"
                    "reached nothing is written. From then on the timers follow every change of the ledger, until\n"
                    "\"sparefold schedule off\"."),
                .run = schedule});
  registry.add({.name = "schedule off",
                .summary = translation::translatable("remove every scheduled notification and stop scheduling them"),
                .details = translation::translatable(
                    "The reminder setting is kept; \"sparefold schedule\" or \"sparefold reminders on\" starts again."),
                .run = scheduleOff});
}

}  // namespace sparefold::host
