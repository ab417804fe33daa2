#pragma once

#include <expected>
#include <string_view>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/host/CommandError.h"

namespace sparefold::host {

// Times as typed on the command line, in the user's calendar: a day ("2026-03-14", noon that day), a
// local day and time ("2026-03-14T08:30"), or an exact instant with its offset
// ("2026-03-14T08:30:00Z", "2026-03-14T08:30:00+01:00").
struct TimeInput {
  // The instant `text` names; an error naming `field` when it names none, a day that does not exist
  // ("2026-02-30") included, and when its day in `calendar` falls outside the years 0001 to 9999 that a
  // record's keys can hold.
  static std::expected<Instant, CommandError> read(std::string_view field, std::string_view text,
                                                   const UserCalendar& calendar);
};

}  // namespace sparefold::host
