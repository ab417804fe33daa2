#include "sparefold/documents/WidgetLedger.h"

#include <absl/time/clock.h>

#include <algorithm>
#include <utility>

#include "sparefold/calendar/Weekday.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/documents/preferences/LockPreferenceStorage.h"
#include "sparefold/documents/preferences/ShowCountdownPreferenceStorage.h"
#include "sparefold/plans/PlanState.h"
#include "sparefold/platform/SystemCalendar.h"
#include "sparefold/totals/LedgerIndex.h"

namespace sparefold::documents {
namespace {

constexpr std::size_t recentDiffLimit = 3;

bool hasState(const Plan& plan, PlanState state, Instant now) {
  // A plan with a recurrence is a template: only its occurrences are ever asked about.
  return !plan.recurrence && PlanState::of(plan, now) == state;
}

bool checksInEarlier(const Plan& left, const Plan& right) { return left.checkInAt < right.checkInAt; }

std::vector<Plan> waitingPlans(const std::vector<Plan>& plans, Instant now) {
  std::vector<Plan> waiting;
  std::ranges::copy_if(plans, std::back_inserter(waiting),
                       [now](const Plan& plan) { return hasState(plan, PlanState::waiting, now); });
  std::ranges::stable_sort(waiting, checksInEarlier);
  return waiting;
}

std::optional<Plan> nextScheduledPlan(const std::vector<Plan>& plans, Instant now) {
  const Plan* next = nullptr;
  for (const Plan& plan : plans) {
    // Strictly earlier only, so that on equal check-ins the first in the document stays.
    if (hasState(plan, PlanState::scheduled, now) && (!next || checksInEarlier(plan, *next))) next = &plan;
  }
  return next ? std::optional<Plan>(*next) : std::nullopt;
}

// The newest decisions that are not deleted, newest first, equal instants in document order. One pass
// keeping the few newest: a stable sort of the whole ledger would copy every decision.
std::vector<Decision> recentDiffs(const std::vector<Decision>& decisions) {
  auto newer = [](const Decision* left, const Decision* right) { return left->occurredAt() > right->occurredAt(); };
  std::vector<const Decision*> newest;
  for (const Decision& decision : decisions) {
    if (decision.isDeleted()) continue;
    // After every decision of the same instant already kept: those came earlier in the document.
    auto place = std::ranges::upper_bound(newest, &decision, newer);
    if (place - newest.begin() >= static_cast<std::ptrdiff_t>(recentDiffLimit)) continue;
    newest.insert(place, &decision);
    if (newest.size() > recentDiffLimit) newest.pop_back();
  }
  std::vector<Decision> recent;
  recent.reserve(newest.size());
  for (const Decision* decision : newest) recent.push_back(*decision);
  return recent;
}

std::vector<Goal> activeGoals(std::vector<Goal> goals) {
  std::erase_if(goals, [](const Goal& goal) { return goal.status() != GoalStatus::active; });
  return goals;
}

// Amounts are hidden only while the lock is on, the application is locked, and the user asked the
// widgets to hide them.
bool amountsHidden(const PreferencesSuite& defaults) {
  documents::LockPreferences lock = LockPreferenceStorage::load(defaults);
  return lock.lockEnabled && lock.isLocked && lock.hideWidgetAmounts;
}

}  // namespace

UserCalendar WidgetLedger::systemCalendar() {
  std::optional<Weekday> firstWeekday =
      platform::systemFirstWeekdayNumber().and_then([](int number) { return makeWeekday(number); });
  return UserCalendar{.timeZone = platform::systemTimeZone(), .firstWeekday = firstWeekday.value_or(Weekday::sunday)};
}

WidgetLedger::Snapshot WidgetLedger::load(const std::filesystem::path& from, const PreferencesSuite& defaults) {
  return load(from, defaults, Instant::fromTime(absl::Now()));
}

WidgetLedger::Snapshot WidgetLedger::load(const std::filesystem::path& from, const PreferencesSuite& defaults,
                                          Instant now) {
  UserCalendar calendar = systemCalendar();
  return snapshot(StateDocument::read(from), defaults, now, calendar);
}

WidgetLedger::Snapshot WidgetLedger::snapshot(PersistedState state, const PreferencesSuite& defaults, Instant now,
                                              const UserCalendar& calendar) {
  return Snapshot{
      .currentWeek = LedgerIndex::thisWeekOf(state.decisions, now, calendar),
      .textSize = loadTextSizePreference(defaults),
      .waitingPlans = waitingPlans(state.plans, now),
      .nextScheduledPlan = nextScheduledPlan(state.plans, now),
      .showCountdown = ShowCountdownPreferenceStorage::load(defaults),
      .isHidden = amountsHidden(defaults),
      .goals = activeGoals(std::move(state.goals)),
      .recentDiffs = recentDiffs(state.decisions),
  };
}

}  // namespace sparefold::documents
