/*
 * Sums up one year from the decisions that are not deleted and whose stored month key lies in it,
 * and picks the year a card should show at a given moment. Goals are counted as they stand now,
 * whatever the year asked for.
 */
#include "sparefold/history/YearInReview.h"

#include <algorithm>
#include <string>

#include "sparefold/calendar/MonthKey.h"
#include "sparefold/calendar/PeriodKeys.h"

namespace sparefold {
namespace {

// What every month key of `year` begins with: the year as "%04d" writes it, then "-".
std::string monthKeyPrefix(std::int64_t year) {
  std::string januaryKey = MonthKey::of({.year = year, .month = 1}).value();
  return januaryKey.substr(0, januaryKey.size() - 2);
}

// A larger diff wins; of equal diffs the earlier one, and of Diffs equal in both the one met first.
bool biggerThan(const Decision& candidate, const Decision& best) {
  if (candidate.diffCents() != best.diffCents()) return candidate.diffCents() > best.diffCents();
  return candidate.occurredAt() < best.occurredAt();
}

}  // namespace

YearInReview::Summary YearInReview::summary(std::int64_t year, std::span<const Decision> decisions,
                                            std::span<const Goal> goals) {
  const std::string prefix = monthKeyPrefix(year);
  Summary summary;
  summary.year = year;
  const Decision* biggest = nullptr;
  for (const Decision& decision : decisions) {
    // The stored month key decides the year, not occurredAt, so no calendar is needed here.
    if (decision.isDeleted() || !decision.monthKey().value().starts_with(prefix)) continue;
    summary.keptCents = summary.keptCents + decision.diffCents();
    ++summary.diffCount;
    if (biggest == nullptr || biggerThan(decision, *biggest)) biggest = &decision;
  }
  if (biggest != nullptr) summary.biggest = *biggest;
  summary.goalsReached = std::ranges::count_if(goals, isReached);
  return summary;
}

// An active goal counts once its allocation meets the target, without waiting for its status to
// change. An archived one does not count even when fully funded.
bool YearInReview::isReached(const Goal& goal) {
  switch (goal.status()) {
    case GoalStatus::achieved: return true;
    case GoalStatus::archived: return false;
    case GoalStatus::active: return goal.allocatedCents() >= goal.targetCents();
  }
  return false;
}

// A card belongs to December and the January after it: December 2024 and January 2025 both give
// 2024, while February to November give nothing.
std::optional<std::int64_t> YearInReview::cardYear(Instant at, const UserCalendar& calendar) {
  auto month = MonthKey::parseComponents(PeriodKeys::monthKey(at, calendar).value());
  if (!month) return std::nullopt;
  if (month->month == 12) return month->year;
  if (month->month == 1) return month->year - 1;
  return std::nullopt;
}

}  // namespace sparefold
