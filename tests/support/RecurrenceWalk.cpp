/*
 * Finds occurrences by stepping through epoch day numbers, asking the recurrence whether each day
 * matches and giving a matching day the recurrence's time. The walks first narrow their range to
 * the start date and the last day allowed, so a range that ends before it begins yields nothing.
 */
#include "tests/support/RecurrenceWalk.h"

#include <algorithm>
#include <limits>

#include "sparefold/calendar/CivilDate.h"

namespace sparefold::testing {
namespace {

// The last day a walk may visit: the end day when there is one, and never past 9999-12-31, the
// last day a key can name.
std::int64_t lastWalkDay(const Recurrence& recurrence) {
  const std::int64_t lastKeyDay = CivilDate{.year = 9999, .month = 12, .day = 31}.epochDay();
  const auto& end = recurrence.end().date;
  return end ? std::min(epochDayOf(*end), lastKeyDay) : lastKeyDay;
}

// The time is held within 0 to 1439, that is 00:00 to 23:59; 1500 would become 1439.
RecurrenceMoment walkMomentOn(const Recurrence& recurrence, std::int64_t epochDay) {
  return RecurrenceMoment{.day = DayKey::of(CivilDate::fromEpochDay(epochDay)),
                          .minutes = std::clamp<std::int64_t>(recurrence.timeOfDayMinutes(), 0, 1439)};
}

}  // namespace

std::int64_t epochDayOf(const DayKey& day) { return day.components()->epochDay(); }

std::vector<RecurrenceMoment> walkOccurrences(const Recurrence& recurrence, const DayKey& from, const DayKey& through,
                                              std::int64_t limit) {
  std::vector<RecurrenceMoment> found;
  // The loop tests the limit only after adding an occurrence, so a limit of 0 has to be answered
  // here.
  if (limit <= 0) return found;
  std::int64_t first = std::max(epochDayOf(from), epochDayOf(recurrence.startDate()));
  std::int64_t last = std::min(epochDayOf(through), lastWalkDay(recurrence));
  for (std::int64_t day = first; day <= last; ++day) {
    if (!recurrence.matches(day)) continue;
    found.push_back(walkMomentOn(recurrence, day));
    if (static_cast<std::int64_t>(found.size()) == limit) break;
  }
  return found;
}

std::optional<RecurrenceMoment> walkNextOccurrence(const Recurrence& recurrence, const RecurrenceMoment& after) {
  std::int64_t first = std::max(epochDayOf(after.day), epochDayOf(recurrence.startDate()));
  // This bound ends the walk when nothing matches. An interval of 2 allows 3 * 366 + 31 = 1129
  // days after the first one.
  std::int64_t last = std::min(first + (recurrence.interval() + 1) * 366 + 31, lastWalkDay(recurrence));
  for (std::int64_t day = first; day <= last; ++day) {
    if (!recurrence.matches(day)) continue;
    RecurrenceMoment moment = walkMomentOn(recurrence, day);
    // The walk begins on the day of `after` itself, whose occurrence may be earlier or equal; only
    // a strictly later one counts.
    if (moment > after) return moment;
  }
  return std::nullopt;
}

std::optional<RecurrenceMoment> walkLatestOccurrence(const Recurrence& recurrence, const RecurrenceMoment& atOrBefore,
                                                     std::optional<std::int64_t> notBefore) {
  // notBefore is an epoch day and not a moment; without it the start date alone is the lower
  // bound.
  std::int64_t first =
      std::max(notBefore.value_or(std::numeric_limits<std::int64_t>::min()), epochDayOf(recurrence.startDate()));
  std::int64_t last = std::min(epochDayOf(atOrBefore.day), lastWalkDay(recurrence));
  for (std::int64_t day = last; day >= first; --day) {
    if (!recurrence.matches(day)) continue;
    RecurrenceMoment moment = walkMomentOn(recurrence, day);
    if (moment <= atOrBefore) return moment;
  }
  return std::nullopt;
}

}  // namespace sparefold::testing
