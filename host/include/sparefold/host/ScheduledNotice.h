#pragma once

#include <string>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/documents/PersistedState.h"
#include "sparefold/presentation/format/MoneyFormatter.h"

namespace sparefold::host {

// One notification the desktop posts later through the notification helper: the label of the job that
// starts the helper, when it is due and what it says. Labels are stable, so scheduling again replaces a
// job rather than adding another. The title and body are written when the notice is scheduled, in the
// language of the user who scheduled it, as its amounts are in their money: the helper posts the words
// it is given, and the service manager that starts it need not share the session's language.
struct ScheduledNotice {
  static constexpr std::string_view labelPrefix = "com.sparefold.";
  static constexpr std::string_view reminderLabel = "com.sparefold.reminder";
  static constexpr std::string_view recapLabel = "com.sparefold.recap";
  static constexpr std::string_view checkInLabelPrefix = "com.sparefold.checkin.";
  static constexpr std::string_view feedbackLabel = "com.sparefold.feedback";

  std::string label;
  Instant fireAt;
  std::string title;
  std::string body;
  std::string url;

  // What becomes of a reminder to log a Diff whose time has already come: when the user has just asked
  // for the notifications it is posted a minute later, the time a timer needs to be started; after
  // any other change it is left to its own timer, which has posted it or is about to.
  enum class OverdueReminder { postSoon, leaveOut };
  static constexpr double overdueReminderDelaySeconds = secondsPerMinute;

  // Whether a notice may name an amount: not while the app lock is on, since a notification is shown
  // without the passcode.
  enum class Amounts { shown, hidden };

  // Every notice due after `now`: the next reminder to log a Diff (when reminders are on), the
  // check-in of each plan still waiting for it, and the coming Sunday's recap when that week kept
  // money, written with `money` (or only saying the recap is ready when amounts are hidden).
  static std::vector<ScheduledNotice> upcoming(const documents::PersistedState& state, Instant now,
                                               const UserCalendar& calendar, const presentation::MoneyFormatter& money,
                                               OverdueReminder overdue, Amounts amounts);

  // Reminders are on and the reminder's time has come.
  static bool reminderOverdue(const documents::PersistedState& state, Instant now, const UserCalendar& calendar);

  // The push asking for feedback, at `fireAt`.
  static ScheduledNotice feedbackPush(Instant fireAt);

  // The label of a plan's check-in. Unit names allow only a few characters, so any other byte of the
  // plan id is written as "_" and two hexadecimal digits ("_" itself too): distinct ids keep
  // distinct labels.
  static std::string checkInLabel(std::string_view planId);

  friend bool operator==(const ScheduledNotice&, const ScheduledNotice&) = default;
};

}  // namespace sparefold::host
