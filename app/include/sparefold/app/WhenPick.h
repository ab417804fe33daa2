#pragma once

#include <absl/time/civil_time.h>

#include <string>
#include <string_view>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"

namespace sparefold::app {

// When a Diff happened, as the Log a Diff dialog's picker holds it: a day and a minute on the user's
// clock. It is written into the When field as `sparefold log --at` takes a local time, so the field's
// one reading decides what the time means and whether the ledger takes it.
struct WhenPick {
  absl::CivilMinute minute;

  // "2026-03-14T08:30".
  [[nodiscard]] std::string text() const;

  // Where the picker opens: at the time the field names when it names one (in the user's calendar),
  // else at `now`.
  [[nodiscard]] static WhenPick shown(std::string_view typed, Instant now, const UserCalendar& calendar);

  friend bool operator==(const WhenPick&, const WhenPick&) = default;
};

}  // namespace sparefold::app
