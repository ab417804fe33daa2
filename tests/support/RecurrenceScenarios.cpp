/*
 * Builds a fixed table of recurrences, each paired with two moments, and hands it out only after
 * two separate ways of searching agree on every entry. Dates, moments and drafts pass through
 * helpers, and those for drafts and moments throw on refused input, so a bad entry stops the
 * caller before anything is compared. Nothing is cached: each call builds and checks the table
 * afresh.
 */
#include "tests/support/RecurrenceScenarios.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "tests/support/RecurrenceTestSupport.h"
#include "tests/support/RecurrenceWalk.h"

namespace sparefold::testing {
namespace {

SearchScenario scenario(std::string name, Recurrence::Draft draft, const std::string& after,
                        const std::string& atOrBefore) {
  return {.name = std::move(name),
          .recurrence = made(std::move(draft)),
          .after = moment(after),
          .atOrBefore = moment(atOrBefore)};
}

// Both backward searches get no `notBefore` bound. The walks return optionals, so finding nothing
// counts as agreement only when both sides find nothing.
bool searchesAgreeWithWalks(const SearchScenario& each) {
  return each.recurrence.nextOccurrence(each.after) == walkNextOccurrence(each.recurrence, each.after) &&
         each.recurrence.latestOccurrence(each.atOrBefore, std::nullopt) ==
             walkLatestOccurrence(each.recurrence, each.atOrBefore, std::nullopt);
}

}  // namespace

std::vector<SearchScenario> searchScenarios() {
  // Weekdays count from Sunday as 1, so 6 is Friday, and the 2 in the weekly entry is Monday
  // (2025-03-03 is one).
  const auto lastFriday = RecurrenceMonthlyMode::nthWeekday(RecurrenceMonthlyMode::last, 6);
  // Times are minutes after midnight: 450 is 07:30. Intervals count from the start: two weeks lead
  // from 3 to 17 and then 31 March, and 999 years from 2024 lead to 3023, which has no 29
  // February, so the 28th stands in.
  std::vector<SearchScenario> scenarios{
      scenario("daily",
               {.frequency = RecurrenceFrequency::daily, .startDate = day("2025-01-01"), .timeOfDayMinutes = 450},
               "2025-03-09T07:30", "2025-03-10T07:29"),
      scenario("weekly-interval-2",
               {.frequency = RecurrenceFrequency::weekly,
                .interval = 2,
                .weekdays = {2},
                .startDate = day("2025-03-03"),
                .timeOfDayMinutes = 1080},
               "2025-03-17T18:00", "2025-03-31T17:59"),
      scenario("monthly-last-friday",
               {.frequency = RecurrenceFrequency::monthly,
                .monthlyMode = lastFriday,
                .startDate = day("2025-01-01"),
                .timeOfDayMinutes = 540},
               "2025-01-31T09:00", "2025-02-28T08:59"),
      scenario("monthly-last-friday-interval-12",
               {.frequency = RecurrenceFrequency::monthly,
                .interval = 12,
                .monthlyMode = lastFriday,
                .startDate = day("2025-01-01"),
                .timeOfDayMinutes = 540},
               "2025-01-31T09:00", "2026-01-30T08:59"),
      scenario("yearly-29-february-interval-999",
               {.frequency = RecurrenceFrequency::yearly,
                .interval = 999,
                .startDate = day("2024-02-29"),
                .timeOfDayMinutes = 540},
               "2024-02-29T09:00", "3023-02-28T08:59"),
  };
  for (const SearchScenario& each : scenarios) {
    if (!searchesAgreeWithWalks(each)) throw std::logic_error("the searches disagree on " + each.name);
  }
  return scenarios;
}

}  // namespace sparefold::testing
