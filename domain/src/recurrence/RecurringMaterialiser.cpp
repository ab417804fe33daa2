#include "sparefold/recurrence/RecurringMaterialiser.h"

#include <iterator>
#include <string>

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/money/Saturating.h"

namespace sparefold {
namespace {

DayKey advancedByPeriods(const DayKey& start, RecurringPeriodUnit unit, std::int64_t periods) {
  switch (unit) {
    case RecurringPeriodUnit::weekly: return PeriodKeys::addingDays(saturatingMultiply(7, periods), start);
    case RecurringPeriodUnit::monthly: return PeriodKeys::addingMonths(periods, start);
    case RecurringPeriodUnit::annual: return PeriodKeys::addingMonths(saturatingMultiply(12, periods), start);
  }
  return start;
}

// The day period `k` (1 for the first) ends, counted from the start day itself rather than from the
// previous period, so that a rule starting on the 31st comes back to the 31st after a short month.
// Absent once that day would fall after 31 December 9999, where day keys end: day arithmetic then
// leaves the start day unchanged, which no later period can equal.
std::optional<DayKey> periodDay(const RecurringRule& rule, std::int64_t k) {
  DayKey day = advancedByPeriods(rule.startsOn(), rule.periodUnit(), k);
  if (day == rule.startsOn()) return std::nullopt;
  return day;
}

// The Diff of period `k`, kept at noon of its day so that it stays on that day in the user's zone.
std::expected<Decision, DecisionConstructionError> periodDecision(const RecurringRule& rule, std::int64_t k,
                                                                  const DayKey& day, const UserCalendar& calendar) {
  return Decision::make({.id = rule.id() + "#" + std::to_string(k - 1),
                         .occurredAt = PeriodKeys::middayInstant(day, calendar),
                         .calendar = calendar,
                         .label = rule.label(),
                         .categoryKey = rule.categoryKey(),
                         .baselineCents = rule.previousCents(),
                         .actualCents = rule.newCents(),
                         .baselineSource = BaselineSource::priorRecurring,
                         .actualSource = ActualSource::recurringRule,
                         .recurringRuleId = rule.id()});
}

}  // namespace

RecurringMaterialiser::Result RecurringMaterialiser::materialise(const RecurringRule& rule, Instant asOf,
                                                                 const UserCalendar& calendar) {
  Result result{.decisions = {}, .updatedRule = rule};
  if (rule.status() == RecurringRuleStatus::ended) return result;
  DayKey today = PeriodKeys::dayKey(asOf, calendar);
  for (std::int64_t k = 1; k <= rule.maxPeriods(); ++k) {
    auto day = periodDay(rule, k);
    if (!day || *day > today) break;
    // Amounts that make no valid Diff only come from a stored rule, which is read unchecked.
    auto decision = periodDecision(rule, k, *day, calendar);
    if (!decision) break;
    result.decisions.push_back(std::move(*decision));
    result.updatedRule.setLastMaterialisedKey(*day);
  }
  // A stored rule with no periods at all (0 or fewer) has nothing left to run.
  bool allPeriodsElapsed = std::ssize(result.decisions) >= rule.maxPeriods();
  result.updatedRule.setStatus(allPeriodsElapsed ? RecurringRuleStatus::ended : RecurringRuleStatus::active);
  return result;
}

}  // namespace sparefold
