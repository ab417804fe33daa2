/*
 * Picks the instant tracking starts from: the stored one if there is one, else the start of the
 * week holding the earliest decision that is not deleted, else now.
 */
#include "sparefold/totals/TrackingAnchor.h"

#include "sparefold/calendar/PeriodKeys.h"

namespace sparefold {
namespace {

// Among equal instants the smaller id comes first, so the answer never depends on the ledger's order.
bool loggedBefore(const Decision& left, const Decision& right) {
  if (left.occurredAt() != right.occurredAt()) return left.occurredAt() < right.occurredAt();
  return left.id() < right.id();
}

// One pass that needs no sorted input; null when the ledger is empty or every decision is deleted.
const Decision* firstSurviving(std::span<const Decision> decisions) {
  const Decision* first = nullptr;
  for (const Decision& decision : decisions) {
    if (!decision.isDeleted() && (first == nullptr || loggedBefore(decision, *first))) first = &decision;
  }
  return first;
}

}  // namespace

Instant TrackingAnchor::resolve(const Inputs& inputs) {
  if (inputs.stored) return *inputs.stored;
  const Decision* first = firstSurviving(inputs.decisions);
  if (first == nullptr) return inputs.now;
  const UserCalendar& calendar = inputs.calendar;
  // With weeks starting on Monday, a first decision on a Wednesday at 15:00 gives that Monday at
  // 00:00.
  DayKey weekStart = PeriodKeys::startOfWeek(PeriodKeys::dayKey(first->occurredAt(), calendar), calendar);
  return PeriodKeys::instant({.of = weekStart, .hour = 0, .minute = 0, .calendar = calendar});
}

}  // namespace sparefold
