/*
 * Finds the earliest decision that is not deleted and turns its local day into the start of its
 * week, unless a stored anchor already settles the answer.
 */
#include "sparefold/TrackingAnchor.h"


#include "sparefold/PeriodKeys.h"

namespace sparefold {
namespace {

// Among equal instants the smaller id comes first, so the answer never depends on the ledger's order.
bool loggedBefore(const Decision& left, const Decision& right) {
  if (left.occurredAt() != right.occurredAt()) return left.occurredAt() < right.occurredAt();
  return left.id() < right.id();
}

// Null when the list is empty or holds only deleted decisions. The result points into the caller's
// list, so it must not outlive it.
const Decision* firstSurviving(std::span<const Decision> decisions) {
  const Decision* first = nullptr;
  for (const Decision& decision : decisions) {
    if (!decision.isDeleted() && (first == nullptr || loggedBefore(decision, *first))) first = &decision;
  }
  return first;
}

}  // namespace

Instant TrackingAnchor::resolve(std::optional<Instant> stored, std::span<const Decision> decisions, Instant now,
                                const UserCalendar& calendar) {
  if (stored) return *stored;
  const Decision* first = firstSurviving(decisions);
  if (first == nullptr) return now;
  // With weeks starting on Monday, a first decision on Wednesday 2024-01-10 gives 2024-01-08, at
  // 00:00 in the user's zone.
  DayKey weekStart = PeriodKeys::startOfWeek(PeriodKeys::dayKey(first->occurredAt(), calendar), calendar);
  return PeriodKeys::instant(weekStart, 0, 0, calendar);
}

}  // namespace sparefold
