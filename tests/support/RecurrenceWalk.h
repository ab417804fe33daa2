#pragma once

// The occurrence searches exactly as the ledger defines them: plain walks over days, one `matches`
// per day. The library answers without visiting every day; these walks are the reference it has to
// agree with, in the tests and in the benchmark.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "sparefold/calendar/CivilDate.h"
#include "sparefold/recurrence/Recurrence.h"
#include "sparefold/recurrence/RecurrenceMoment.h"

namespace sparefold::testing {

inline std::int64_t epochDayOf(const DayKey& day) { return day.components()->epochDay(); }

// The last day a walk may visit: the end day when there is one, and never past 9999-12-31, the
// last day a key can name.
inline std::int64_t lastWalkDay(const Recurrence& recurrence) {
  const std::int64_t lastKeyDay = CivilDate{.year = 9999, .month = 12, .day = 31}.epochDay();
  const auto& end = recurrence.end().date;
  return end ? std::min(epochDayOf(*end), lastKeyDay) : lastKeyDay;
}

inline RecurrenceMoment walkMomentOn(const Recurrence& recurrence, std::int64_t epochDay) {
  return RecurrenceMoment{.day = DayKey::of(CivilDate::fromEpochDay(epochDay)),
                          .minutes = std::clamp<std::int64_t>(recurrence.timeOfDayMinutes(), 0, 1439)};
}

inline std::vector<RecurrenceMoment> walkOccurrences(const Recurrence& recurrence, const DayKey& from,
                                                     const DayKey& through, std::int64_t limit) {
  std::vector<RecurrenceMoment> found;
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

inline std::optional<RecurrenceMoment> walkNextOccurrence(const Recurrence& recurrence, const RecurrenceMoment& after) {
  std::int64_t first = std::max(epochDayOf(after.day), epochDayOf(recurrence.startDate()));
  std::int64_t last = std::min(first + (recurrence.interval() + 1) * 366 + 31, lastWalkDay(recurrence));
  for (std::int64_t day = first; day <= last; ++day) {
    if (!recurrence.matches(day)) continue;
    RecurrenceMoment moment = walkMomentOn(recurrence, day);
    if (moment > after) return moment;
  }
  return std::nullopt;
}

inline std::optional<RecurrenceMoment> walkLatestOccurrence(const Recurrence& recurrence,
                                                            const RecurrenceMoment& atOrBefore,
                                                            std::optional<std::int64_t> notBefore) {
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
