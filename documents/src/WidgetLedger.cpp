#include "sparefold/documents/WidgetLedger.h"

#include <absl/time/clock.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "sparefold/calendar/Weekday.h"
#include "sparefold/documents/DecisionSink.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/documents/preferences/LockPreferenceStorage.h"
#include "sparefold/documents/preferences/ShowCountdownPreferenceStorage.h"
#include "sparefold/plans/PlanState.h"
#include "sparefold/platform/SystemCalendar.h"
#include "sparefold/totals/ThisWeekTally.h"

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

// What a snapshot shows of the decisions, gathered as they are read: this week's total, and the newest
// that are not deleted, newest first, equal instants in document order. Only the few newest are kept: a
// stable sort of the whole ledger would copy every decision.
class LedgerDigest final : public DecisionSink {
 public:
  LedgerDigest(Instant now, const UserCalendar& calendar) : now_(now), calendar_(calendar), week_(now, calendar) {}

  void restart() override {
    week_ = ThisWeekTally(now_, calendar_);
    newest_.clear();
  }

  void take(Decision&& decision) override {
    week_.add(decision);
    keepIfNewest(std::move(decision));
  }

  [[nodiscard]] PeriodTotal<WeekKey> currentWeek() const { return week_.total(); }
  [[nodiscard]] std::vector<Decision> recentDiffs() && {
    std::vector<Decision> recent;
    recent.reserve(newest_.size());
    for (std::unique_ptr<Decision>& kept : newest_) recent.push_back(std::move(*kept));
    return recent;
  }

 private:
  // Nearly every decision of a ledger in time order is the newest so far: the kept ones are moved by
  // their pointers, and the one that drops out lends its place to the new one.
  void keepIfNewest(Decision&& decision) {
    if (decision.isDeleted()) return;
    auto newer = [](const Decision& left, const Decision& right) { return left.occurredAt() > right.occurredAt(); };
    // After every decision of the same instant already kept: those came earlier in the document.
    const auto place =
        std::ranges::upper_bound(newest_, decision, newer, [](const auto& kept) -> const Decision& { return *kept; }) -
        newest_.begin();
    if (place >= static_cast<std::ptrdiff_t>(recentDiffLimit)) return;
    std::unique_ptr<Decision> kept;
    if (newest_.size() < recentDiffLimit) {
      kept = std::make_unique<Decision>(std::move(decision));
    } else {
      kept = std::move(newest_.back());
      newest_.pop_back();
      *kept = std::move(decision);
    }
    newest_.insert(newest_.begin() + place, std::move(kept));
  }

  Instant now_;
  UserCalendar calendar_;
  ThisWeekTally week_;
  std::vector<std::unique_ptr<Decision>> newest_;  // newest first
};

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

// The snapshot of a state whose decisions went to `digest` as they were read.
WidgetLedger::Snapshot digested(PersistedState state, LedgerDigest&& digest, const PreferencesSuite& defaults,
                                Instant now) {
  return WidgetLedger::Snapshot{
      .currentWeek = digest.currentWeek(),
      .textSize = loadTextSizePreference(defaults),
      .waitingPlans = waitingPlans(state.plans, now),
      .nextScheduledPlan = nextScheduledPlan(state.plans, now),
      .showCountdown = ShowCountdownPreferenceStorage::load(defaults),
      .isHidden = amountsHidden(defaults),
      .goals = activeGoals(std::move(state.goals)),
      .recentDiffs = std::move(digest).recentDiffs(),
  };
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
  return load(from, defaults, now, systemCalendar());
}

WidgetLedger::Snapshot WidgetLedger::load(const std::filesystem::path& from, const PreferencesSuite& defaults,
                                          Instant now, const UserCalendar& calendar) {
  LedgerDigest digest(now, calendar);
  PersistedState state = StateDocument::read(from, digest);
  return digested(std::move(state), std::move(digest), defaults, now);
}

WidgetLedger::Snapshot WidgetLedger::decode(std::string_view bytes, const PreferencesSuite& defaults, Instant now,
                                            const UserCalendar& calendar) {
  LedgerDigest digest(now, calendar);
  PersistedState state = StateDocument::decode(bytes, digest);
  return digested(std::move(state), std::move(digest), defaults, now);
}

WidgetLedger::Snapshot WidgetLedger::snapshot(PersistedState state, const PreferencesSuite& defaults, Instant now,
                                              const UserCalendar& calendar) {
  LedgerDigest digest(now, calendar);
  for (Decision& decision : state.decisions) digest.take(std::move(decision));
  state.decisions.clear();
  return digested(std::move(state), std::move(digest), defaults, now);
}

}  // namespace sparefold::documents
