#pragma once

// The occurrence searches exactly as the ledger defines them: plain walks over days, one `matches`
// per day. The library answers without visiting every day; these walks are the reference it has to
// agree with, in the tests and in the benchmarks.

#include <cstdint>
#include <optional>
#include <vector>

#include "sparefold/calendar/DayKey.h"
#include "sparefold/recurrence/Recurrence.h"
#include "sparefold/recurrence/RecurrenceMoment.h"

namespace sparefold::testing {

std::int64_t epochDayOf(const DayKey& day);

std::vector<RecurrenceMoment> walkOccurrences(const Recurrence& recurrence, const DayKey& from, const DayKey& through,
                                              std::int64_t limit);
std::optional<RecurrenceMoment> walkNextOccurrence(const Recurrence& recurrence, const RecurrenceMoment& after);
std::optional<RecurrenceMoment> walkLatestOccurrence(const Recurrence& recurrence, const RecurrenceMoment& atOrBefore,
                                                     std::optional<std::int64_t> notBefore);

}  // namespace sparefold::testing
