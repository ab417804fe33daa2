/*
 * Builds a fixed list of recurrences, each with a starting moment for either search direction. The
 * cases are written as drafts and text keys, which are turned into a Recurrence and two moments,
 * and a refused draft or key throws. The finished list is then run through both searches and their
 * day-by-day walks, so a caller gets it only when they agree.
 */
#pragma once

// The recurrences the occurrence searches are measured on. Each starts from an occurrence that was
// just generated: `after` is that occurrence, and `atOrBefore` the minute before the next one, so
// that the forward and the backward search both span one full gap between occurrences.

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/RecurrenceWalk.h"
#include "sparefold/recurrence/Recurrence.h"

namespace sparefold::bench {

struct SearchScenario {
  std::string name;
  Recurrence recurrence;
  RecurrenceMoment after;
  RecurrenceMoment atOrBefore;
};

// Unwraps the result of Recurrence::make, so a refused draft stops the building of the list and
// names its error.
inline Recurrence madeRecurrence(Recurrence::Draft draft) {
  auto recurrence = Recurrence::make(std::move(draft));
  if (!recurrence) throw std::invalid_argument("refused recurrence: " + std::string(caseName(recurrence.error())));
  return *recurrence;
}

inline RecurrenceMoment momentAt(const std::string& key) {
  auto moment = RecurrenceMoment::parse(key);
  if (!moment) throw std::invalid_argument("invalid moment key " + key);
  return *moment;
}

// Nothing here derives the keys from the draft, so they must be changed together: timeOfDayMinutes
// 450 is 07:30, which gives the daily case 07:30 on 9 March and 07:29 on 10 March.
inline SearchScenario scenario(std::string name, Recurrence::Draft draft, const std::string& after,
                               const std::string& atOrBefore) {
  return {.name = std::move(name),
          .recurrence = madeRecurrence(std::move(draft)),
          .after = momentAt(after),
          .atOrBefore = momentAt(atOrBefore)};
}

// The longest gap comes from the yearly case: 2024 + 999 is 3023, not a leap year, so its next
// occurrence falls on 28 February.
inline std::vector<SearchScenario> searchScenarios() {
  auto start = [](const char* key) { return *DayKey::parse(key); };
  // Weekdays count from Sunday as 1, so 6 is Friday, and the 2 in weekly-interval-2 is Monday, the
  // weekday of its start date.
  const auto lastFriday = RecurrenceMonthlyMode::nthWeekday(RecurrenceMonthlyMode::last, 6);
  std::vector<SearchScenario> scenarios{
      scenario("daily",
               {.frequency = RecurrenceFrequency::daily, .startDate = start("2025-01-01"), .timeOfDayMinutes = 450},
               "2025-03-09T07:30", "2025-03-10T07:29"),
      scenario("weekly-interval-2",
               {.frequency = RecurrenceFrequency::weekly,
                .interval = 2,
                .weekdays = {2},
                .startDate = start("2025-03-03"),
                .timeOfDayMinutes = 1080},
               "2025-03-17T18:00", "2025-03-31T17:59"),
      scenario("monthly-last-friday",
               {.frequency = RecurrenceFrequency::monthly,
                .monthlyMode = lastFriday,
                .startDate = start("2025-01-01"),
                .timeOfDayMinutes = 540},
               "2025-01-31T09:00", "2025-02-28T08:59"),
      scenario("monthly-last-friday-interval-12",
               {.frequency = RecurrenceFrequency::monthly,
                .interval = 12,
                .monthlyMode = lastFriday,
                .startDate = start("2025-01-01"),
                .timeOfDayMinutes = 540},
               "2025-01-31T09:00", "2026-01-30T08:59"),
      scenario("yearly-29-february-interval-999",
               {.frequency = RecurrenceFrequency::yearly,
                .interval = 999,
                .startDate = start("2024-02-29"),
                .timeOfDayMinutes = 540},
               "2024-02-29T09:00", "3023-02-28T08:59"),
  };
  // Both searches must find the same occurrence before their costs are worth comparing.
  for (const SearchScenario& each : scenarios) {
    // The results are optionals, so a search and a walk that both find nothing also count as
    // agreeing.
    if (each.recurrence.nextOccurrence(each.after) != testing::walkNextOccurrence(each.recurrence, each.after) ||
        each.recurrence.latestOccurrence(each.atOrBefore, std::nullopt) !=
            testing::walkLatestOccurrence(each.recurrence, each.atOrBefore, std::nullopt)) {
      throw std::logic_error("the searches disagree on " + each.name);
    }
  }
  return scenarios;
}

}  // namespace sparefold::bench
