/*
 * Finds the latest occurrence of a recurrence due by now, and gives none unless it is later than
 * the one generated last.
 */
#include "sparefold/recurrence/RecurrenceScheduler.h"

namespace sparefold {

std::optional<RecurrenceMoment> RecurrenceScheduler::dueOccurrence(const Recurrence& templateRecurrence,
                                                                   std::optional<std::string_view> lastGeneratedKey,
                                                                   const RecurrenceMoment& now) {
  std::optional<RecurrenceMoment> last = lastGeneratedKey ? RecurrenceMoment::parse(*lastGeneratedKey) : std::nullopt;
  std::optional<std::int64_t> notBefore = last ? last->day.epochDay() : std::nullopt;
  auto candidate = templateRecurrence.latestOccurrence(now, notBefore);
  // The search starts on the last occurrence's own day, so it can find that occurrence again.
  if (!candidate || (last && !(*last < *candidate))) return std::nullopt;
  return candidate;
}

}  // namespace sparefold
