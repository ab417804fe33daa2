#pragma once

#include <string>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/widgets/state/PersistedState.h"

namespace sparefold {

// One notification the desktop posts later through the notification helper: the label of the job that
// starts the helper, when it is due and what it says. Labels are stable, so scheduling again replaces a
// job rather than adding another.
struct ScheduledNotice {
  static constexpr std::string_view labelPrefix = "com.sparefold.";
  static constexpr std::string_view reminderLabel = "com.sparefold.reminder";
  static constexpr std::string_view recapLabel = "com.sparefold.recap";
  static constexpr std::string_view checkInLabelPrefix = "com.sparefold.checkin.";

  std::string label;
  Instant fireAt;
  std::string title;
  std::string body;
  std::string url;

  // Every notice due after `now`: the next reminder to log a Diff (when reminders are on), the
  // check-in of each plan still waiting for it, and the coming Sunday's recap when that week kept
  // money. A reminder already due is left to the application's own start, not posted late.
  static std::vector<ScheduledNotice> upcoming(const PersistedState& state, Instant now, const UserCalendar& calendar);

  // The label of a plan's check-in. Unit names allow only a few characters, so any other byte of the
  // plan id is written as "_" and two hexadecimal digits ("_" itself too): distinct ids keep
  // distinct labels.
  static std::string checkInLabel(std::string_view planId);

  friend bool operator==(const ScheduledNotice&, const ScheduledNotice&) = default;
};

}  // namespace sparefold
