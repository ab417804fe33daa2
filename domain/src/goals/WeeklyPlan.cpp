/*
 * Computes a savings plan whose weekly amount moves by one fixed step, either climbing from a
 * single step or falling to it. An instant becomes a plan week, and amounts and running totals
 * follow from that week number by formula, with nothing stored per week. Progress joins these and
 * compares the planned total with what was saved. JSON holds just the step, the order and the
 * start.
 */
#include "sparefold/goals/WeeklyPlan.h"

#include <algorithm>

#include "goals/MajorUnit.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {
namespace {

// Week 0 and below count as week 1 and weeks past the end as the last, which keeps the formulas
// below within the plan.
std::int64_t limitedToPlanWeeks(std::int64_t week) { return std::clamp<std::int64_t>(week, 1, WeeklyPlan::weeks); }

// 1 + 2 + … + n
std::int64_t triangular(std::int64_t n) { return n * (n + 1) / 2; }

Money steps(Money stepCents, std::int64_t count) { return Money{saturatingMultiply(stepCents.cents, count)}; }

WeeklyPlan::Standing standingOf(Money savedCents, Money plannedCents) {
  if (savedCents > plannedCents) return WeeklyPlan::Standing::ahead;
  if (savedCents == plannedCents) return WeeklyPlan::Standing::onPlan;
  return WeeklyPlan::Standing::notYet;
}

DayKey startOfWeekHolding(Instant instant, const UserCalendar& calendar) {
  return PeriodKeys::startOfWeek(PeriodKeys::dayKey(instant, calendar), calendar);
}

}  // namespace

Money WeeklyPlan::totalCents() const { return steps(stepCents, stepsInYear); }

Money WeeklyPlan::amount(std::int64_t forWeek) const {
  const std::int64_t week = limitedToPlanWeeks(forWeek);
  // The falling order mirrors the climbing one: week 1 costs `weeks` steps and the last week costs
  // one.
  return steps(stepCents, order == Order::startSmall ? week : weeks + 1 - week);
}

Money WeeklyPlan::planned(std::int64_t throughWeek) const {
  const std::int64_t week = limitedToPlanWeeks(throughWeek);
  const std::int64_t climbing = triangular(week);
  // Each falling week costs weeks + 1 less its own number, so the sum of the numbers comes off.
  // Through week 3 that is 3 * (weeks + 1) - 6 steps.
  return steps(stepCents, order == Order::startSmall ? climbing : (weeks + 1) * week - climbing);
}

// Counts calendar weeks, not spans of seven days from the start: a plan begun on the last day of a
// week is in week 2 the next day. An instant before the start gives week 1.
std::int64_t WeeklyPlan::week(Instant at, const UserCalendar& calendar) const {
  const std::int64_t days =
      PeriodKeys::daysBetween(startOfWeekHolding(startedAt, calendar), startOfWeekHolding(at, calendar));
  if (days < 7) return 1;
  return std::min(days / 7 + 1, weeks);
}

WeeklyPlan::Progress WeeklyPlan::progress(Money savedCents, Instant at, const UserCalendar& calendar) const {
  const std::int64_t current = week(at, calendar);
  // The current week counts in full from its first day, so the standing stays notYet until its
  // amount is saved too.
  const Money plannedCents = planned(current);
  return Progress{.week = current,
                  .weekCents = amount(current),
                  .plannedCents = plannedCents,
                  .standing = standingOf(savedCents, plannedCents)};
}

std::array<Money, 4> WeeklyPlan::presetSteps(std::int64_t minorUnitDigits,
                                             std::optional<std::string_view> currencyCode) {
  const Money unit = majorUnit(minorUnitDigits, currencyCode);
  return {steps(unit, 1), steps(unit, 2), steps(unit, 5), steps(unit, 10)};
}

std::string_view id(WeeklyPlan::Order order) { return caseName(order); }

namespace json {

std::expected<WeeklyPlan, DecodeError> Codec<WeeklyPlan>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    return WeeklyPlan{.stepCents = object.required<Money>("stepCents"),
                      .order = object.required<WeeklyPlan::Order>("order"),
                      .startedAt = object.required<Instant>("startedAt")};
  });
}

void Codec<WeeklyPlan>::encode(Writer& writer, const WeeklyPlan& plan) {
  writer.object().field("stepCents", plan.stepCents).field("order", plan.order).field("startedAt", plan.startedAt);
}

}  // namespace json
}  // namespace sparefold
